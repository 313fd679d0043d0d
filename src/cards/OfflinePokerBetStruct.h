#pragma once
// One bet spot's record on the offline table: its stake and the chips shown on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Custom {

struct OfflinePokerBetStruct {
    std::string name;                 // spot name; the table leaves it empty
    std::int64_t betValue = 0;        // chips staked on the spot
    std::weak_ptr<void> lineText;     // the spot's amount label, opaque to the rules; held weakly so a
                                      // kept snapshot never keeps a destroyed label alive
    std::shared_ptr<std::vector<int>> lineChip = std::make_shared<std::vector<int>>(); // denomination index
                                      // 0..3 per chip placed, in placing order; never null

    // A new record with the same name, stake and label that shares this record's chip list.
    OfflinePokerBetStruct Clone() const;
};

} // namespace Custom

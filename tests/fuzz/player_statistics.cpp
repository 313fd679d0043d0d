// The statistics text of the player record.
#include "fuzz/FuzzSupport.h"
#include "profile/PlayerStatistics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    PlayerStatistics stats;
    // A value set beforehand lets the check below notice a refused text that still changed the
    // record.
    stats.TRoundNo = 5;
    const PlayerStatistics before = stats;
    if (!stats.FromJsonOverwrite(fuzz::Text(data, size))) {
        FUZZ_CHECK(stats == before);
        return 0;
    }
    // Read into a fresh record, so nothing carried over can hide a field ToJson leaves out.
    PlayerStatistics again;
    FUZZ_CHECK(again.FromJsonOverwrite(stats.ToJson()));
    FUZZ_CHECK(again == stats);
    return 0;
}

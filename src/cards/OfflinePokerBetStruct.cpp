/*
 * Copies a bet record; chips later added through either record's list appear in both.
 */
#include "cards/OfflinePokerBetStruct.h"

namespace Custom {

OfflinePokerBetStruct OfflinePokerBetStruct::Clone() const {
    OfflinePokerBetStruct copy;
    copy.name = name;
    copy.betValue = betValue;
    copy.lineText = lineText;
    copy.lineChip = lineChip;
    return copy;
}

} // namespace Custom

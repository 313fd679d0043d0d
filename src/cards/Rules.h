#pragma once
// The showdown between the dealer's and the player's hands, the dealer's qualification and
// the hand names shown on the table.
#include "cards/Cards.h"
#include "cards/HandStrength.h"

#include <string>

namespace Custom {

class Rules {
public:
    // True when the dealer's hand is King-high or better: a pair or better, or any King or Ace.
    static bool DealerQualify(Hand dealerList);
    static bool DealerQualify(FiveIds dealerList) { return HandStrength::Qualifies(HandStrength::Of(dealerList)); }
    // 0 the dealer's hand wins, 1 the player's, 2 a tie; -1 undecided (only for hands of fewer
    // than four cards). Hands of other sizes than five hold no category and compare card by card.
    static int CalculateScoreBankervsPlayer(Hand dealerLsit1, Hand playerList1);
    // The same for five distinct card ids (0..51) per hand, unchecked.
    static int CalculateScoreBankervsPlayer(FiveIds dealerLsit1, FiveIds playerList1) {
        const auto [dealer, player] = HandStrength::OfBoth(dealerLsit1, playerList1);
        return HandStrength::Showdown(dealer, player);
    }
    // Display name of a hand of category `score`, with the table's exact blanks; empty for a
    // code that is no category.
    static std::string CalculateNamePlus(int score, Hand playerList);
    static std::string getIndex3kIND(Hand playerList); // rank word of the three of a kind; "-1" when none
    static std::string getIndexPAIR(Hand playerList);  // rank word of the pair; "-1" when none
};

} // namespace Custom

#pragma once
// `brindle-sim eval`: one hand, or a player's hand against a dealer's, as the table judges
// them. Text for people, one JSON object per hand for machines, and a line-by-line mode.
#include "cards/Cards.h"

#include <cstdio>
#include <iosfwd>
#include <optional>
#include <string>

namespace sim {

struct SideReport {
    int category = 0;       // Scoring.CalculatePoints
    std::string name;       // Rules.CalculateNamePlus, blanks and all
    int queens = -1;        // Queens Up factor
    float super = -1.0f;    // Super Bonus factor
    Custom::CardList scoring; // ScoringCards.getCards, in its order
    bool qualifies = false; // Rules.DealerQualify (reported for the dealer only)
};

class EvalCommand {
public:
    static constexpr int BadInput = 2; // exit status for cards that cannot be read

    static SideReport evaluate(Custom::Hand hand);
    // {"player": SIDE[, "dealer": SIDE, "showdown": R]} on one line, no newline.
    static void appendJson(std::string& out, const SideReport& player, const std::optional<SideReport>& dealer, int showdown);
    // The same for people, one fact a line.
    static std::string text(Custom::Hand player, const SideReport& report, const std::optional<std::pair<Custom::CardList, SideReport>>& dealer,
                            int showdown);

    // One evaluation from the command line; the exit status.
    static int run(const std::string& player, const std::optional<std::string>& dealer, bool json, std::FILE* out, std::FILE* err);
    // "PLAYER" or "PLAYER | DEALER" per line, one JSON object per line; stops at the first bad
    // line with its number. The exit status.
    static int runLines(std::FILE* in, std::FILE* out, std::FILE* err);
};

} // namespace sim

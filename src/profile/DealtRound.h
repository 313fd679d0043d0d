#pragma once
// The round on the table from its deal until its settlement is on disk: the table, the bets with
// their chips, both hands, the player's decision and the settlement steps already paid. It is
// stored in the same flush as the stakes it holds, so a game that dies mid-round finds it at the
// next start and the table plays the round on from where it was.
#include "wire/JsonRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DealtRoundBet {
    std::string spot;          // "AnteBox", "SuperBox", "QueensUp", "PlayBox"
    std::int64_t stake = 0;    // chips staked, taken from the balance already
    std::vector<int> chips;    // the denomination index of each chip shown on the spot

    BRINDLE_JSON_FIELDS(spot, stake, chips)
};

class DealtRound {
public:
    static constexpr const char* StoredKey = "_dealtround";

    // The decision: none yet, a Play of one or three times the Ante, or a fold.
    static constexpr int Undecided = 0;
    static constexpr int Folded = -1;
    // Settlement steps, each paid and counted in one save with its bit.
    static constexpr int SettledAntePlay = 1;
    static constexpr int SettledSuperBonus = 2;
    static constexpr int SettledQueensUp = 4;

    int table = 0;
    std::vector<DealtRoundBet> bets;
    std::string cards;          // the player's five, then the dealer's five, as card text
    int decision = Undecided;
    int settled = 0;

    BRINDLE_JSON_FIELDS(table, bets, cards, decision, settled)

    // The stored round when there is one the table can play on; a record that does not read
    // whole (a damaged or edited file) is logged and answers nothing.
    static std::optional<DealtRound> Load();
    void Store() const;        // pending until the next save, which carries the stakes with it
    static void Forget();      // pending too: the round is over or given up

    static std::optional<DealtRound> Read(const std::string& text); // the checks of Load, on a text
};

#pragma once
// The counters and facts the reward milestones test, stored as JSON text in the player record.
#include "wire/JsonRecord.h"

#include <cstdint>

class RewardData {
public:
    std::int64_t RoundCount = 0;      // rounds dealt with an Ante on the table
    std::int64_t MaxBetCount = 0;     // never changed
    std::int64_t ScoreHighCount = 0;  // never changed
    std::int64_t mysterycount = 0;    // mystery gifts collected
    bool Tab1 = false, Tab2 = false, Tab3 = false, Tab4 = false, Tab5 = false, Tab6 = false; // never changed
    std::int64_t GiftCount = 0;       // gifts sent or asked for
    std::int64_t RoundRowcount = 0;   // never changed
    std::int64_t Bet = 0;             // chips bet at the table
    std::int64_t rank = 0;            // weekly rank as last received (999999 for a reported 0); 0 before any reply
    bool Privateroom = false;         // never changed
    int invite = 0;                   // friend invitations sent
    bool FirstStraight = false;       // won with that hand against a qualifying dealer
    bool FirstFlush = false;
    bool FirstStraightFlush = false;
    bool FirstThreeKind = false;
    std::int64_t MysteryCount = 0;    // never changed
    std::int64_t BonusCount = 0;      // slot bonuses collected
    std::int64_t TablesUnlocked = 0;  // recomputed at every check

    BRINDLE_JSON_FIELDS(RoundCount, MaxBetCount, ScoreHighCount, mysterycount, Tab1, Tab2, Tab3, Tab4, Tab5, Tab6,
                        GiftCount, RoundRowcount, Bet, rank, Privateroom, invite, FirstStraight, FirstFlush,
                        FirstStraightFlush, FirstThreeKind, MysteryCount, BonusCount, TablesUnlocked)

    bool operator==(const RewardData&) const = default;
};

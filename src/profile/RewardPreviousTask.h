#pragma once
// The current goal of each repeating reward milestone; -1 means no goal yet.
#include "wire/JsonRecord.h"

#include <cstdint>
#include <set>

class RewardPreviousTask {
public:
    std::int64_t LevelToset = -1;     // level goal
    std::int64_t playGamesnum = -1;   // not used
    std::int64_t Betamount = -1;      // bet goal
    std::int64_t unlockcount = -1;    // not used
    std::int64_t scorehigh = -1;      // not used
    std::int64_t ranktoset = -1;      // rank goal
    std::int64_t maxbetround = -1;    // not used
    std::int64_t giftcount = -1;      // not used
    std::int64_t playfrorounds = -1;  // not used
    std::int64_t tablesunlocked = -1; // unlocked-tables goal
    std::int64_t ClaimBonus = -1;     // slot-bonus goal
    std::int64_t ClaimMystery = -1;   // mystery-gift goal
    std::set<int> Roomindex;          // tables joined since the last load; not stored
    int PlayedTables = -1;            // played-tables goal

    BRINDLE_JSON_FIELDS(LevelToset, playGamesnum, Betamount, unlockcount, scorehigh, ranktoset, maxbetround, giftcount,
                        playfrorounds, tablesunlocked, ClaimBonus, ClaimMystery, PlayedTables)

    bool operator==(const RewardPreviousTask&) const = default;
};

#pragma once
// The table counters the statistics screens show and reset, stored as JSON text in the player
// record and sent to the web service as the player's stats.
#include "wire/JsonRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

class PlayerStatistics {
public:
    std::int64_t TRoundNo = 0;   // hands played
    std::int64_t TBetAmt = 0;    // never changed
    std::int64_t TwinAmt = 0;    // hands won
    int UTournment = 0;          // never changed
    int uMultiplayer = 0;        // unlocked tables, recomputed by the statistics screen
    int Winrate = 0;             // never changed
    std::int64_t MaxBetNo = 0;   // Queens Up bets played
    std::int64_t MaxWinNo = 0;   // Queens Up bets won
    int RewardNo = 0;            // reward milestones collected
    int BadgesNo = 0;            // pushes
    std::int64_t TourPlayNo = 0; // folds
    std::int64_t MpPlayedNo = 0; // hands lost

    BRINDLE_JSON_FIELDS(TRoundNo, TBetAmt, TwinAmt, UTournment, uMultiplayer, Winrate, MaxBetNo, MaxWinNo, RewardNo,
                        BadgesNo, TourPlayNo, MpPlayedNo)

    std::string ToJson() const;                 // {"TRoundNo":0,...} in field order, no white space
    bool FromJsonOverwrite(std::string_view text); // members present overwrite; unreadable text changes nothing and logs

    bool operator==(const PlayerStatistics&) const = default;
};

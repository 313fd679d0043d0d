#pragma once
// The reward milestones' class-wide records that the table and the lobby raise: the statistics
// counters, the round and bet totals, the first winning hands and the tables joined. They stay
// here, in memory, until the reward milestones own and store them; the two calls into the
// milestones go through their seams and do nothing while those are empty.
#include "profile/PlayerStatistics.h"

#include <cstdint>
#include <set>

// The counters of the milestone record the table feeds.
struct TableRewardCounters {
    std::int64_t RoundCount = 0;    // rounds dealt with an Ante on the table
    std::int64_t mysterycount = 0;  // mystery gifts collected (handed to the daily tasks)
    std::int64_t Bet = 0;           // chips bet at the table
    bool FirstStraight = false;     // a straight won against a qualifying dealer
    bool FirstFlush = false;
    bool FirstStraightFlush = false;
    bool FirstThreeKind = false;
};
// The goal record's set of tables joined.
struct TableRewardGoals {
    std::set<int> Roomindex;
};

class TableRewards {
public:
    TableRewards() = delete;

    static inline PlayerStatistics playerStats;        // the statistics both statistics screens show
    static inline TableRewardCounters RewardsTaskVariable;
    static inline TableRewardGoals Rewardprevious;

    static void CheckforRewardStatus(); // mark newly reached milestones
    static void SaveRewardData();       // store the milestone records with the player record

    static void Reset(); // the records of a fresh process
};

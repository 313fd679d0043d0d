#pragma once
// The statistics reset both statistics screens offer after "Are you sure you want to RESET STATS?":
// the local counters of the record and the table counters of the statistics go back to 0, the
// lifetime counters the web service sees and the reward count stay.
#include "profile/PlayerStatistics.h"

class StatisticsReset {
public:
    static void ResetStats(PlayerStatistics& stats); // clears the local counters; saved with the reward records in one flush
};

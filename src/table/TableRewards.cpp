/*
 * Passes the two milestone calls through their seams, skipping an empty one, and returns the
 * shared records to their defaults.
 */
#include "table/TableRewards.h"

#include "shell/ServiceSeams.h"

void TableRewards::CheckforRewardStatus() {
    if (ServiceSeams::CheckforRewardStatus) ServiceSeams::CheckforRewardStatus();
}

void TableRewards::SaveRewardData() {
    if (ServiceSeams::SaveRewardData) ServiceSeams::SaveRewardData();
}

void TableRewards::Reset() {
    playerStats = {};
    RewardsTaskVariable = {};
    Rewardprevious = {};
}

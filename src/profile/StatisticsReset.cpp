#include "profile/StatisticsReset.h"

#include "profile/GameRewards.h"
#include "profile/LocalPlayer.h"

void StatisticsReset::ResetStats(PlayerStatistics& stats) {
    LocalPlayer::GamePlayedOfflineLocal = 0;
    LocalPlayer::WinsCountLocal = 0;
    LocalPlayer::PushCountLocal = 0;
    LocalPlayer::FoldLocalCount = 0;
    LocalPlayer::LoseCountLocal = 0;
    LocalPlayer::BonusPlayLocalCount = 0;
    LocalPlayer::BonusFoldLocalCount = 0;

    stats.TRoundNo = 0;
    stats.TwinAmt = 0;
    stats.MaxBetNo = 0;
    stats.MaxWinNo = 0;
    stats.BadgesNo = 0;
    stats.TourPlayNo = 0;
    stats.MpPlayedNo = 0;

    // The statistics' own text too, so the reset reaches the store even with no reward records
    // loaded; with them, the counters and the records go in the same flush.
    LocalPlayer::PlayerStats = stats.ToJson();
    GameRewards::SaveProgress();
}

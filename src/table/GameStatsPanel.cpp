/*
 * Shows the player's counters in text labels and offers to reset them. Display opens the panel and
 * DisplayStatistics copies the numbers from GameRewards::playerStats, so later changes appear at
 * the next call. A label that is not set is skipped.
 */
#include "table/GameStatsPanel.h"

#include "platform/engine/Element.h"
#include "platform/engine/Text.h"
#include "profile/LocalPlayer.h"
#include "profile/StatisticsReset.h"
#include "fx/GeneralFX.h"
#include "profile/GameRewards.h"

#include <string>

namespace {

void show(engine::Text* label, std::int64_t value) {
    if (label) label->text = std::to_string(value);
}

void playClick() {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
}

} // namespace

void GameStatsPanel::DisplayStatistics() {
    const PlayerStatistics& stats = GameRewards::playerStats;
    // Go by these pairs, not the field names: pushes are read from BadgesNo and folds from
    // TourPlayNo.
    show(HandsPlayed, stats.TRoundNo);
    show(Playerwins, stats.TwinAmt);
    show(Playerpush, stats.BadgesNo);
    show(Playerfold, stats.TourPlayNo);
    show(Playerlose, stats.MpPlayedNo);
    show(QueensUpPlayed, stats.MaxBetNo);
    show(QueensUpWon, stats.MaxWinNo);
}

void GameStatsPanel::Display() {
    playClick();
    if (StatsPanel) StatsPanel->SetActive(true);
    DisplayStatistics();
}

void GameStatsPanel::Hide() {
    playClick();
    if (StatsPanel) StatsPanel->SetActive(false);
}

void GameStatsPanel::ResetStatistics() {
    playClick();
    if (GeneralFX::instance)
        GeneralFX::instance->ShowDialog(
            "Are you sure you want to RESET STATS?", true,
            [this] {
                StatisticsReset::ResetStats(GameRewards::playerStats);
                // Writes the labels directly, so the open panel shows zeros without another
                // DisplayStatistics.
                setAll("0");
            },
            [] {});
    LocalPlayer::SaveLocalPlayer();
    DisplayStatistics();
}

void GameStatsPanel::setAll(const char* text) {
    // Must list the same labels as DisplayStatistics, or one would keep its old number after a
    // reset.
    for (engine::Text* label : {HandsPlayed, Playerwins, Playerpush, Playerfold, Playerlose, QueensUpPlayed, QueensUpWon})
        if (label) label->text = text;
}

/*
 * Pays the level-up bonus before anything else, then has the balance redrawn, the rewards checked
 * and the player congratulated with that same amount.
 */
#include "fx/LevelUpHandler.h"

#include "cards/Random.h"
#include "profile/LevelRules.h"
#include "profile/LevelUpReward.h"
#include "fx/GeneralFX.h"
#include "profile/GameRewards.h"

#include <utility>

void LevelUpHandler::OnLevelUp(const std::function<void()>& redrawBalance) {
    const std::int64_t bonus = LevelUpReward::Grant(Custom::Random::instance());
    if (redrawBalance) redrawBalance();
    // Either service may be absent from the scene; the bonus is paid all the same.
    if (GameRewards::instance) GameRewards::instance->CheckforRewardStatus();
    if (GeneralFX::instance) GeneralFX::instance->ShowDialog(LevelRules::LevelUpMessage(bonus), true, nullptr);
}

std::function<void()> LevelUpHandler::For(std::function<void()> redrawBalance) {
    return [redraw = std::move(redrawBalance)] { OnLevelUp(redraw); };
}

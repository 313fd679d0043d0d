/*
 * Pays a bonus drawn from the current level, so the level must already have been raised.
 */
#include "profile/LevelUpReward.h"

#include "profile/LevelRules.h"
#include "profile/LocalPlayer.h"

std::int64_t LevelUpReward::Grant(Custom::RandomSource& random) {
    const std::int64_t bonus = LevelRules::LevelUpBonus(LocalPlayer::level, random);
    LocalPlayer::balance += bonus;
    if (LocalPlayer::Activetask1 == 0) LocalPlayer::Dailyunlocktask = true;
    return bonus;
}

#include "profile/BonusPayout.h"

#include "cards/Random.h"
#include "platform/LocalDateTime.h"
#include "platform/StoredSettings.h"
#include "profile/GameRewards.h"
#include "profile/LocalPlayer.h"
#include "profile/PlayerTimeStamps.h"
#include "profile/TimedBonus.h"

namespace {

std::string nowStamp() { return platform::LocalDateTime::ToText(PlayerTimeStamps::Now()); }

} // namespace

void BonusPayout::CountSlotRoll() { GameRewards::RewardsTaskVariable.BonusCount += 1; }

void BonusPayout::PaySlotBonus(std::int64_t amount) {
    LocalPlayer::lastBounsTime = nowStamp();
    // Written directly as well, so the bonus stays taken even before the record is first loaded.
    platform::StoredSettings::instance().SetString("_lastBouns", LocalPlayer::lastBounsTime);
    LocalPlayer::balance += amount;
    save();
}

void BonusPayout::PaySpinWheel(std::int64_t amount) {
    LocalPlayer::balance += amount;
    LocalPlayer::SpinWheelTime = nowStamp();
    save();
}

void BonusPayout::PayMysteryGift(std::int64_t amount) {
    LocalPlayer::balance += amount;
    GameRewards::RewardsTaskVariable.mysterycount += 1;
    LocalPlayer::MystryTime = nowStamp();
    // The next chest's wait is drawn once, here, and stored with the stamp: every check until
    // then reads the same wait, so the chest never flips between ready and not.
    LocalPlayer::MystryWaitHours = Custom::Random::Range(TimedBonus::MysteryMinHours, TimedBonus::MysteryMaxHours);
    save();
}

void BonusPayout::save() {
    if (GameRewards::instance) {
        GameRewards::instance->SaveRewardData(); // ends with the record's save
        return;
    }
    LocalPlayer::SaveLocalPlayer();
    platform::StoredSettings::instance().Save(); // "_lastBouns" even when the record was never loaded
}

#include "profile/BonusPayout.h"

#include "platform/LocalDateTime.h"
#include "platform/StoredSettings.h"
#include "profile/GameRewards.h"
#include "profile/LocalPlayer.h"
#include "profile/PlayerTimeStamps.h"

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

/*
 * Copies the player record into the labels and saves progress when the application pauses. Since
 * Start and Update both call updateUI, a changed record shows on the next frame without any
 * notice.
 */
#include "shell/HomeSceneStandIn.h"

#include "cards/CSharpExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "fx/GeneralFX.h"
#include "profile/DailyTask1.h"
#include "profile/GameRewards.h"

void HomeSceneStandIn::updateUI() {
    if (PlayerName) PlayerName->text = LocalPlayer::name;
    if (Playerlevel) Playerlevel->text = "Level " + std::to_string(LocalPlayer::level.get());
    if (PlayerBalance) PlayerBalance->text = "$" + Custom::CSharpExtensions::ToMBT(LocalPlayer::balance);
}

void HomeSceneStandIn::OnApplicationPause(bool pausestatus) {
    // Resuming also calls this, with false; only going into the pause saves.
    if (!pausestatus) return;
    if (GameRewards::instance) GameRewards::instance->SaveRewardData();
    LocalPlayer::SaveLocalPlayer();
    if (DailyTask1::instance) DailyTask1::instance->saveDailyTask();
}

void HomeSceneStandIn::PlayTable() {
    if (GeneralFX::instance) {
        GeneralFX::instance->PlayClip("buttonclick");
        GeneralFX::instance->StopClip("lobby_sound2");
    }
    // Index 0 must be in place before the scene loads.
    GameVar::joinedRoomIndex = 0;
    engine().LoadScene(GameSceneName);
}

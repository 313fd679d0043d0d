/*
 * Binds the table rows to their tables, paints each row locked or unlocked by the player's level,
 * and starts the game scene for a chosen table. Start and Display both run binding and painting,
 * so a level gained in between shows at the next Display. Locked rows are bound too: JoinRoom
 * compares the level again and answers with a toast. Row number, lock array index and sprite index
 * are the same number throughout.
 */
#include "shell/HomeSceneSingleplayerLobby.h"

#include "table/SceneNames.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "fx/GeneralFX.h"
#include "profile/GameRewards.h"

#include <algorithm>
#include <string>

namespace {

void setSprite(engine::Element* element, const std::vector<engine::Sprite>& sprites, int index) {
    // An index without a sprite keeps the current picture.
    if (!element || index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return;
    if (auto* image = element->GetComponent<engine::Image>()) image->sprite = sprites[static_cast<std::size_t>(index)];
}

void bindTo(engine::Element* control, std::function<void()> action) {
    if (auto* button = control ? control->GetComponent<engine::Button>() : nullptr) {
        // Binding runs again at each Display; without this removal one press would call JoinRoom
        // several times.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    }
}

} // namespace

void HomeSceneSingleplayerLobby::Start() {
    setTableClickListners();
    checkAndSetTAblelock();
}

int HomeSceneSingleplayerLobby::rowCount() const {
    if (!RoomContainer) return 0;
    // The smaller count wins: 6 rows with 5 unlock levels give 5, so neither index runs past its
    // end.
    return std::min(RoomContainer->childCount(), static_cast<int>(GameVar::TableLockArray.size()));
}

void HomeSceneSingleplayerLobby::Display() {
    isActive = true;
    (Panel ? *Panel : element()).SetActive(true);
    setTableClickListners();
    checkAndSetTAblelock();
}

void HomeSceneSingleplayerLobby::Hide() {
    isActive = false;
    (Panel ? *Panel : element()).SetActive(false);
}

void HomeSceneSingleplayerLobby::setTableClickListners() {
    for (int i = 0; i < rowCount(); ++i) {
        engine::Element* row = RoomContainer->child(i);
        bindTo(row, [this, i] { JoinRoom(i); });
        bindTo(row->child(1), [this, i] { JoinRoom(i); });
    }
}

void HomeSceneSingleplayerLobby::checkAndSetTAblelock() {
    for (int i = 0; i < rowCount(); ++i) {
        engine::Element* row = RoomContainer->child(i);
        const int unlockAt = GameVar::TableLockArray[static_cast<std::size_t>(i)];
        engine::Text* caption = row->child(0) ? row->child(0)->GetComponent<engine::Text>() : nullptr;
        engine::Image* playPicture = row->child(1) ? row->child(1)->GetComponent<engine::Image>() : nullptr;
        if (LocalPlayer::level < unlockAt) {
            setSprite(row, TableLockSprites, i);
            if (playPicture) playPicture->sprite = PlayBtn[1];
            if (caption) caption->text = "UNLOCK AT LEVEL " + std::to_string(unlockAt);
        } else {
            setSprite(row, TableUnlockSprites, i);
            if (caption) caption->text.clear();
            if (playPicture) playPicture->sprite = PlayBtn[0];
            // Each unlocked row overwrites this, so the last one stays: at level 12 with unlock
            // levels 1, 10, 20 it ends as 2. With no row unlocked the old value remains.
            LocalPlayer::TableSPUnlockNO = i + 1;
        }
    }
}

void HomeSceneSingleplayerLobby::JoinRoom(int roomIndex) {
    if (roomIndex < 0 || roomIndex >= static_cast<int>(GameVar::TableLockArray.size())) return;
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("popup");
    const int unlockAt = GameVar::TableLockArray[static_cast<std::size_t>(roomIndex)];
    if (LocalPlayer::level < unlockAt) {
        if (GeneralFX::instance)
            GeneralFX::instance->ShowToast("This table unlocks at level " + std::to_string(unlockAt), 2, ToastPanel);
        return;
    }
    // Set before the scene loads, and only once the lock check has passed.
    GameVar::joinedRoomIndex = roomIndex;
    GameRewards::Rewardprevious.Roomindex.insert(roomIndex);
    if (GeneralFX::instance) GeneralFX::instance->StopClip("lobby_sound");
    engine().LoadScene(SceneNames::Game);
}

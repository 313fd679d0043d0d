/*
 * Shows the player's profile and counters and runs the editor for name and picture. Values come
 * from LocalPlayer and GameRewards::playerStats and are copied into the texts by each Display,
 * while the weekly rank arrives later through a web callback. In the editor, AvatarIndex holds the
 * picked picture apart from the record until SaveEditChanges writes it there together with the
 * name. Picture choices are children of ImageGridParent, and their position decides their meaning:
 * avatars first, then no picture, then the social picture last.
 */
#include "shell/HomeSceneStatistics.h"

#include "cards/CSharpExtensions.h"
#include "fx/GeneralFX.h"
#include "online/CoreWebAPI.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "profile/GameRewards.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "profile/StatisticsReset.h"
#include "shell/HomeSceneDailyTask1.h"
#include "shell/HomeSceneUIHandler.h"
#include "online/CoreFaceBook.h"
#include "online/SocialPicture.h"

#include <algorithm>

namespace {

// A reference to the shared statistics, so writes through it, as in GetUnlockTablesNo and the
// reset, change the player's own counters.
PlayerStatistics& stats() { return GameRewards::playerStats; }

// A text that the scene leaves unset is skipped, so callers need no check.
void setText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

// Counts UTF-8 characters by leaving out continuation bytes, which have the form 10xxxxxx. "é" is
// the bytes C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does not, giving 1.
std::size_t codePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

void HomeSceneStatistics::Awake() { instance = this; }

void HomeSceneStatistics::Start() {
    instance = this;
    DisplayStatistics();
}

void HomeSceneStatistics::OnDestroy() {
    // Clears the pointer only if it is still this panel's, so a newer panel that has already
    // registered keeps its place.
    if (instance == this) instance = nullptr;
}

void HomeSceneStatistics::click() {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
}

// Counts the tables whose unlock level is at or below the player's level, and stores the count in
// the statistics as a side effect. With unlock levels 1, 5 and 10, a player at level 5 gets 2.
int HomeSceneStatistics::GetUnlockTablesNo() {
    const auto level = LocalPlayer::level.get();
    const int open = static_cast<int>(std::count_if(GameVar::TableLockArray.begin(), GameVar::TableLockArray.end(),
                                                    [level](int unlock) { return unlock <= level; }));
    stats().uMultiplayer = open;
    return open;
}

void HomeSceneStatistics::DisplayStatistics() {
    setText(TableSP, std::to_string(GetUnlockTablesNo()));
    setText(PlayerBalance, "$" + Custom::CSharpExtensions::ToMBT(LocalPlayer::balance));
    const PlayerStatistics& s = stats();
    // Several texts take counters with unlike names: Playerpush shows BadgesNo, Playerfold
    // TourPlayNo and Playerlose MpPlayedNo. Go by these lines, not by the names, when changing
    // either side.
    setText(HandsPlayed, std::to_string(s.TRoundNo));
    setText(Playerwins, std::to_string(s.TwinAmt));
    setText(Playerpush, std::to_string(s.BadgesNo));
    setText(Playerfold, std::to_string(s.TourPlayNo));
    setText(Playerlose, std::to_string(s.MpPlayedNo));
    setText(QueensUpPlayed, std::to_string(s.MaxBetNo));
    setText(QueensUpWon, std::to_string(s.MaxWinNo));
}

void HomeSceneStatistics::Display() {
    HomeScenePanel::Display();
    DisplayStatistics();
    // The answer may come after this screen is gone: it reaches the screen through `instance`.
    if (auto* web = CoreWebAPI::instance)
        web->StartCoroutine(web->OtherUserData(LocalPlayer::serverID, [](std::string_view message) {
            if (auto* statistics = HomeSceneStatistics::instance) statistics->ShowRank(std::string(message));
        }));
    setText(TaskCompleteText, GameVar::taskcompleteNo);
    setText(RewardCompleteText, std::to_string(stats().RewardNo));
    // The edited choice starts at the recorded picture, so a save straight after this without a
    // new pick leaves the picture as it was.
    AvatarIndex = LocalPlayer::AvatarIndex;
    ShowPlayer();
}

void HomeSceneStatistics::ShowPlayer() {
    setText(PlayerBalance, "$" + Custom::CSharpExtensions::ToMBT(LocalPlayer::balance));
    setText(PlayerLevel, std::to_string(LocalPlayer::level.get()));
    setText(Playername, LocalPlayer::name);
    StartCoroutine(LoadProfilePicture());
}

void HomeSceneStatistics::rank() {
    ShowRank(GameVar::PlayerData.message);
}

void HomeSceneStatistics::ShowRank(const std::string& message) { setText(playerrank, message == "0" ? "--" : message); }

void HomeSceneStatistics::OnButtonclick(std::string_view btnname) {
    click();
    std::string name(btnname);
    // The character is taken as unsigned because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "reset") {
        // Without GeneralFX the question cannot be asked, so nothing is reset.
        if (!GeneralFX::instance) return;
        GeneralFX::instance->ShowDialog(ResetQuestion, true, [this] {
            StatisticsReset::ResetStats(stats());
            // Only the seven table counters on screen go to zero; the table count, balance and
            // reward texts keep what they show.
            for (engine::Text* counter : {HandsPlayed, Playerwins, Playerpush, Playerfold, Playerlose, QueensUpPlayed, QueensUpWon})
                setText(counter, "0");
        }, [] {});
    } else if (name == "back") {
        Hide();
    }
}

void HomeSceneStatistics::Hide() {
    isActive = false;
    click();
    if (Panel) Panel->SetActive(false);
}

void HomeSceneStatistics::onTaskbuttonClick() {
    click();
    if (HomeSceneUIHandler::Instance && HomeSceneUIHandler::Instance->DailyTaskPanel) HomeSceneUIHandler::Instance->DailyTaskPanel->Display();
}

engine::Routine HomeSceneStatistics::LoadProfilePicture() {
    // Progress is a percentage: 45 fills 0.45 of the bar, and 130 is held at 1.
    if (playerlevelprogress) playerlevelprogress->fillAmount = std::min(LocalPlayer::levelProgress.get() / 100.0f, 1.0f);
    if (!playerimage) co_return;
    // Reads the recorded picture, not AvatarIndex, so a pick that is not yet saved does not show
    // in the profile.
    const int avatar = LocalPlayer::AvatarIndex;
    if (LocalPlayer::isLoggedIn && avatar == -2) {
        co_await SocialPicture::Load(LocalPlayer::facebookID, *playerimage);
    } else if (avatar >= 0 && static_cast<std::size_t>(avatar) < AvtarSprite.size()) {
        playerimage->color = engine::Color::white();
        playerimage->sprite = AvtarSprite[static_cast<std::size_t>(avatar)];
    } else {
        // No picture, and also the social choice without a login: there is no picture to show for it.
        playerimage->sprite = nullptr;
        playerimage->color = engine::Color::clear();
    }
}

// Turns a recorded picture into a child position. With 12 children, avatars 0 to 9 keep their
// number, -1 gives 10 and -2 gives 11. An avatar number outside the avatars also gives 10, the "no
// picture" choice.
int HomeSceneStatistics::childForAvatar(int avatarIndex) const {
    const int n = ImageGridParent ? ImageGridParent->childCount() : 0;
    if (avatarIndex == -2) return n - 1;
    if (avatarIndex < 0 || avatarIndex >= n - 2) return n - 2;
    return avatarIndex;
}

void HomeSceneStatistics::placeSelector(int child) {
    // If the selector, the grid or the child is missing, the selector stays where it is.
    if (!ImageSelector || !ImageGridParent || !ImageGridParent->child(child)) return;
    ImageSelector->SetPosition(ImageGridParent->child(child)->position());
}

void HomeSceneStatistics::onEditBoxDIsplay() {
    click();
    if (EditBox) {
        EditBox->SetActive(true);
        EditBox->SetAsLastSibling();
    }
    if (ImageGridParent) {
        for (int i = 0; i < ImageGridParent->childCount(); ++i) {
            engine::Element* choice = ImageGridParent->child(i)->child(2);
            auto* button = choice ? choice->GetComponent<engine::Button>() : nullptr;
            if (!button) continue;
            // The editor binds its buttons on every opening. Without this removal a second opening
            // would leave two listeners, and one press would run onAvatarClick twice.
            button->onClick.RemoveAllListeners();
            // The position is captured by value, so each button keeps its own number after the
            // loop has moved on.
            button->onClick.AddListener([this, i] { onAvatarClick(i); });
        }
    }
    placeSelector(childForAvatar(LocalPlayer::AvatarIndex));
    // The preview starts at the applied picture, not at whatever the scene drew first.
    const int applied = LocalPlayer::AvatarIndex;
    if (previewImage && applied >= 0 && static_cast<std::size_t>(applied) < AvtarSprite.size()) {
        previewImage->sprite = AvtarSprite[static_cast<std::size_t>(applied)];
        previewImage->color = engine::Color::white();
    } else if (previewImage && applied == -1) {
        previewImage->sprite = nullptr;
        previewImage->color = engine::Color::clear();
    }
    // Both name fields start from the record, which replaces text typed earlier but not saved.
    setText(PlayernameEditbox, LocalPlayer::name);
    if (NameInput) NameInput->SetText(LocalPlayer::name);
}

void HomeSceneStatistics::onAvatarClick(int i) {
    click();
    if (ImageSelector && !ImageSelector->activeSelf()) ImageSelector->SetActive(true);
    // The last child is the social picture and the one before it is no picture, the same layout
    // childForAvatar uses; the two must change together.
    const int n = ImageGridParent ? ImageGridParent->childCount() : 0;
    if (i == n - 1) {
        if (LocalPlayer::isLoggedIn) {
            AvatarIndex = -2;
            // The overload with an ID loads into the preview; the one without arguments would
            // redraw the profile picture.
            StartCoroutine(LoadProfilePicture(LocalPlayer::facebookID));
        } else {
            // Without a login AvatarIndex is left alone; the routine repeats this click with the
            // same position once the player is logged in.
            StartCoroutine(FacbookLoginInStats(i));
        }
    } else if (i == n - 2) {
        AvatarIndex = -1;
        if (previewImage) {
            previewImage->color = engine::Color::clear();
            previewImage->sprite = nullptr;
        }
    } else {
        AvatarIndex = i;
        if (previewImage && i >= 0 && static_cast<std::size_t>(i) < AvtarSprite.size()) {
            previewImage->color = engine::Color::white();
            previewImage->sprite = AvtarSprite[static_cast<std::size_t>(i)];
        }
    }
    placeSelector(i);
}

// The ID is taken by value because the routine can be suspended during the load and needs a copy
// that outlives the caller's. An empty ID or "0" clears the preview.
engine::Routine HomeSceneStatistics::LoadProfilePicture(std::string fbID) {
    if (!previewImage) co_return;
    if (!fbID.empty() && fbID != "0") {
        co_await SocialPicture::Load(fbID, *previewImage);
    } else {
        previewImage->color = engine::Color::clear();
        previewImage->sprite = nullptr;
    }
}

engine::Routine HomeSceneStatistics::FacbookLoginInStats(int index) {
    if (GeneralFX::instance) {
        GeneralFX::instance->ShowFacebookDialog(HomeSceneUIHandler::LoginQuestion, [] {
            if (auto* facebook = CoreFaceBook::instance) facebook->LoginFacebook();
        }, [] {});
    }
    // The wait is a fixed time and follows neither the dialog nor the login. If the player is
    // logged in when it ends, the click is repeated and takes the social branch; a later login
    // needs another press.
    co_await engine::WaitForSeconds{LoginWaitSeconds};
    if (LocalPlayer::isLoggedIn) onAvatarClick(index);
}

void HomeSceneStatistics::OnNameEditClick() {
    click();
    // An active input means an edit is already under way, so a second press does nothing more than
    // click.
    if (!NameInput || NameInput->element().activeSelf()) return;
    if (PlayernameEditbox) PlayernameEditbox->element().SetActive(false);
    if (NameEditBtn) NameEditBtn->SetActive(false);
    NameInput->element().SetActive(true);
    NameInput->ActivateInputField();
}

// Length is counted in characters, not bytes: "José" is 5 bytes but 4 characters and passes. An
// empty name fails, and "Ann Lee" fails because of its space.
bool HomeSceneStatistics::IsValidName(std::string_view name) {
    const auto length = codePoints(name);
    return length >= 1 && length <= 10 && name.find_first_of(" \n\r") == std::string_view::npos;
}

void HomeSceneStatistics::SaveEditChanges() {
    click();
    // Without an input field the recorded name is used, and it has to pass the same check.
    const std::string name = NameInput ? NameInput->text : LocalPlayer::name;
    if (!IsValidName(name)) {
        if (GeneralFX::instance && HomeSceneUIHandler::Instance)
            GeneralFX::instance->ShowToast(NameRule, 1.5f, HomeSceneUIHandler::Instance->ToastPanel);
        // Leaves before anything is written, so the editor stays open with the typed name and the
        // picked picture.
        return;
    }
    setText(PlayernameEditbox, name);
    if (NameInput) {
        NameInput->DeactivateInputField();
        NameInput->element().SetActive(false);
    }
    if (PlayernameEditbox) PlayernameEditbox->element().SetActive(true);
    // The record must be written before Display, which sets AvatarIndex back from the record; in
    // the other order the pick would be lost.
    LocalPlayer::name = name;
    LocalPlayer::AvatarIndex = AvatarIndex;
    Display();
    if (HomeSceneUIHandler::Instance) HomeSceneUIHandler::Instance->updateUI();
    if (EditBox) EditBox->SetActive(false);
    if (NameEditBtn) NameEditBtn->SetActive(true);
}

// Closes the editor without touching the record. The input is hidden and the name text and edit
// button are shown again, so OnNameEditClick can start a new edit next time.
void HomeSceneStatistics::HideEditBox() {
    click();
    if (EditBox) EditBox->SetActive(false);
    if (NameInput) {
        NameInput->DeactivateInputField();
        NameInput->element().SetActive(false);
    }
    if (PlayernameEditbox) PlayernameEditbox->element().SetActive(true);
    if (NameEditBtn) NameEditBtn->SetActive(true);
}

/*
 * Runs the home screen from a per-frame Update, a table of named controls and a few coroutines. A
 * press is looked up in the table, held back if it needs a connection that is missing, and
 * otherwise opens a panel, a dialog or a routine. LocalPlayer is the shared record: gifts,
 * invitations, logins and the store change it, and updateUI then redraws the summary from it.
 * Start registers with the web client and the social session, and OnDestroy must undo both because
 * the listeners hold this. Waiting times are worked out from stored stamps and the current time,
 * not from running timers.
 */
#include "shell/HomeSceneUIHandler.h"

#include "cards/CSharpExtensions.h"
#include "cards/Random.h"
#include "fx/GeneralFX.h"
#include "platform/Clipboard.h"
#include "platform/HttpClient.h"
#include "platform/LocalDateTime.h"
#include "platform/Reachability.h"
#include "platform/ShareSheet.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "online/CoreFaceBook.h"
#include "online/CoreWebAPI.h"
#include "profile/DailyTask1.h"
#include "profile/GameRewards.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "profile/PlayerTimeStamps.h"
#include "profile/TimedBonus.h"
#include "shell/CoreAdmob.h"
#include "shell/HomeSceneBouns.h"
#include "shell/HomeSceneDailyTask1.h"
#include "online/HomeSceneFeedback.h"
#include "online/HomeSceneGift.h"
#include "online/HomeSceneRank.h"
#include "shell/HomeSceneRewards.h"
#include "shell/HomeSceneRules.h"
#include "shell/HomeSceneSettings.h"
#include "shell/HomeSceneStatistics.h"
#include "shell/HomeSceneStore.h"
#include "shell/MysteryGiftAnimation.h"
#include "online/SocialPicture.h"
#include "shell/SpinWheelAnimation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using Clock = std::chrono::system_clock;

std::chrono::seconds hours(double h) { return std::chrono::seconds(static_cast<std::int64_t>(h * 3600.0)); }

// A stored stamp, or "long ago" when it does not read, so a damaged stamp never locks a bonus away.
Clock::time_point stamp(const std::string& text) {
    if (auto parsed = platform::LocalDateTime::Parse(text)) return *parsed;
    engine::Log::Warning("unreadable time stamp \"" + text + "\"");
    return Clock::time_point{};
}

std::string lowerCase(std::string_view name) {
    std::string lower(name);
    // tolower is undefined for most negative values, which a plain char above 127 can be, hence
    // the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

template <class Panel>
void display(Panel* panel) {
    if (panel) panel->Display();
}

} // namespace

std::string HomeSceneUIHandler::VideoQuestion(std::int64_t chips) {
    return "Would you like to watch video and \nget $" + std::to_string(chips) + " Chips?";
}

std::string HomeSceneUIHandler::VideoLabel(std::int64_t chips) { return "+$" + Custom::CSharpExtensions::ToKMB(chips); }

bool HomeSceneUIHandler::CheckInternet() {
    if (auto* web = CoreWebAPI::instance) return web->CheckInternet();
    return platform::Reachability::instance().isReachable();
}

void HomeSceneUIHandler::listenToWebClient() {
    // The pointer is kept with the keys because a key means something only to the client that
    // issued it. Without a client at this moment nothing is listened to.
    webClient_ = CoreWebAPI::instance;
    if (!webClient_) return;
    restoredKey_ = webClient_->accountRestored.AddListener([this] {
        if (RewardsPanel) RewardsPanel->InitilizerewardData();
        updateUI();
    });
    bonusKey_ = webClient_->welcomeBonusGranted.AddListener([this] {
        showToast(CoreWebAPI::WelcomeToast, 2);
        updateUI();
    });
}

void HomeSceneUIHandler::stopListeningToWebClient() {
    // A client destroyed first has taken its listeners with it.
    if (webClient_ && webClient_ == CoreWebAPI::instance) {
        webClient_->accountRestored.RemoveListener(restoredKey_);
        webClient_->welcomeBonusGranted.RemoveListener(bonusKey_);
    }
    webClient_ = nullptr;
}

void HomeSceneUIHandler::Start() {
    Instance = this;
    listenToWebClient();
    if (RewardsPanel) RewardsPanel->InitilizerewardData();
    if (LocalPlayer::level >= LocalPlayer::ReviewValue) LocalPlayer::ReviewCheck = true;
    if (LocalPlayer::ReviewCheck) {
        LocalPlayer::ReviewCheck = false;
        LocalPlayer::ReviewValue += 3;
    }
    updateUI();
    StartCoroutine(BacgroundMusic());
    StartCoroutine(checkedAndsetGiftBling());
    if (auto* facebook = CoreFaceBook::instance)
        sessionListener_ = facebook->sessionChanged.AddListener([this] { onSessionChanged(); });
    if (GiftPanel) GiftPanel->changed.AddListener([this] { updateUI(); });
    GameVar::platform = "ANDROID";
    // Sets the chest and the wheel at once instead of a second into Update, and opens the store if
    // it was asked for, which Update does not look at.
    RefreshTimedControls();
}

void HomeSceneUIHandler::OnDestroy() {
    stopListeningToWebClient();
    // If a newer home screen has already put itself in Instance, its pointer stays.
    if (Instance == this) Instance = nullptr;
    if (auto* facebook = CoreFaceBook::instance) facebook->sessionChanged.RemoveListener(sessionListener_);
}

void HomeSceneUIHandler::onSessionChanged() {
    if (FBbutton) FBbutton->SetActive(!LocalPlayer::isLoggedIn);
    updateUI();
    if (SettingsPanel) SettingsPanel->UpdateSettingsUI();
}

void HomeSceneUIHandler::Update() {
    // The countdown shows seconds, so it is redrawn each frame; the wheel and the chest wait until
    // a second of frame time has added up.
    UpdateBounsTime();
    // The wheel and the chest come back while the home screen is open, when they said they would.
    sinceTimedCheck_ += engine().deltaTime();
    if (sinceTimedCheck_ >= TimedControlsSeconds) {
        sinceTimedCheck_ = 0;
        CheckAndSetMysteryGift();
        CheckSpinWheelTimeAndSet();
    }
    if (engine().input().backPressed()) goBack();
    if (RewardsBalance) RewardsBalance->text = std::to_string(LocalPlayer::balance.get());
}

void HomeSceneUIHandler::OnApplicationPause(bool pausestatus) {
    // Saves on the way into the pause and does nothing on the way back, because a paused
    // application may be ended without another call.
    if (!pausestatus) return;
    if (GameRewards::instance) GameRewards::instance->SaveRewardData();
    LocalPlayer::SaveLocalPlayer();
    if (DailyTask1::instance) DailyTask1::instance->saveDailyTask();
}

void HomeSceneUIHandler::showToast(const std::string& message, float seconds) {
    if (GeneralFX::instance) GeneralFX::instance->ShowToast(message, seconds, ToastPanel);
}

void HomeSceneUIHandler::PlaySound() {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
}

void HomeSceneUIHandler::loginFacebook() {
    if (auto* facebook = CoreFaceBook::instance) facebook->LoginFacebook();
}

void HomeSceneUIHandler::OnUIButtonClick(std::string_view pressed) {
    // Names in the table below must be written in lower case, or no press can match them.
    const std::string name = lowerCase(pressed);
    engine::Log::Info("panel click" + name);
    PlaySound();

    struct Control {
        const char* name;
        bool needsInternet;
        std::function<void()> action;
    };
    // The table is built anew on each press, and the first match ends the search. needsInternet is
    // tested before the action, so an offline player gets the toast and no panel opens; entries
    // marked false run offline.
    const Control controls[] = {
        {"invite", true, [this] { StartCoroutine(inviteFrnd()); }},
        {"mystrygift", false, [this] {
             // Only a chest that is due opens, whichever way its control was reached.
             if (TimedBonus::IsMysteryGiftDue(PlayerTimeStamps::Now())) display(MysterAnimationPanel);
         }},
        {"fblogin", true, [this] { loginFacebook(); updateUI(); }},
        {"feedback", true, [this] { display(Feedbackpanel); }},
        {"spinwheel", false, [this] { display(SpinwheelPanel); }},
        {"back", false, [this] { goBack(); }},
        {"settings", false, [this] { display(SettingsPanel); }},
        {"stats", false, [this] { display(StatisticsPanel); }},
        {"dailytask", true, [this] {
             // Daily tasks and rewards exclude each other: this entry hides the rewards panel, and
             // the rewards entry hides DailyTask.
             if (DailyTask) DailyTask->SetActive(true);
             display(DailyTaskPanel);
             if (RewardsPanel) RewardsPanel->Hide();
         }},
        {"bouns", false, [this] {
             // The same strict comparison as in UpdateBounsTime, so the panel opens only once the
             // countdown has given way to the ready state.
             if (stamp(LocalPlayer::lastBounsTime) + hours(bounsHoursOffset) < PlayerTimeStamps::Now()) display(BounsPanel);
         }},
        {"gift", true, [this] {
             // A logged-out player is offered the login; a yes starts it but does not open the
             // gift panel, which takes another press.
             if (LocalPlayer::isLoggedIn) {
                 display(GiftPanel);
             } else if (GeneralFX::instance) {
                 GeneralFX::instance->ShowFacebookDialog(LoginQuestion, [this] { loginFacebook(); }, [] {});
             }
         }},
        {"rules", false, [this] { display(RulesPanel); }},
        {"rewards", true, [this] {
             display(RewardsPanel);
             if (DailyTask) DailyTask->SetActive(false);
         }},
        {"rank", true, [this] { display(RankPanel); }},
        {"store", true, [this] { display(StorePanel); }},
        {"watchvideo", false, [this] {
             if (GeneralFX::instance)
                 GeneralFX::instance->ShowDialog(VideoQuestion(CoreAdmob::VideoRewardvalue()), true,
                                                 [this] { StartCoroutine(WatchVideo()); }, [] {});
         }},
    };
    for (const auto& control : controls) {
        if (name != control.name) continue;
        if (control.needsInternet && !CheckInternet()) {
            showToast(NoInternet, 2);
            return;
        }
        control.action();
        return;
    }
    engine::Log::Info("could not find button " + name);
}

void HomeSceneUIHandler::goBack() {
    // HomeScenePanel is the common base that lets panels of different types share one list. The
    // back key closes only panels listed here.
    HomeScenePanel* const panels[] = {BounsPanel, StorePanel, GiftPanel, RulesPanel, RankPanel,
                                      SettingsPanel, Feedbackpanel, StatisticsPanel, DailyTaskPanel};
    const bool anyOpen = std::any_of(std::begin(panels), std::end(panels), [](HomeScenePanel* p) { return p && p->isActive; });
    if (!anyOpen) {
        if (GeneralFX::instance) GeneralFX::instance->ShowDialog(ExitQuestion, false, [this] { exitGame(); }, [] {});
        return;
    }
    // Hide is called on every listed panel, closed ones too, so it must be harmless on a panel
    // that is not open.
    for (HomeScenePanel* panel : panels)
        if (panel) panel->Hide();
    PlaySound();
}

void HomeSceneUIHandler::exitGame() {
    if (GameRewards::instance) GameRewards::instance->SaveRewardData();
    if (DailyTask1::instance) DailyTask1::instance->saveDailyTask();
    LocalPlayer::SaveLocalPlayer();
    if (auto* web = CoreWebAPI::instance) web->StartCoroutine(web->UpdateUserSeesion());
    engine().Quit();
}

// Redraws from LocalPlayer, but is more than a redraw: each call starts a picture load, and a
// session update when there is a web client, and may open the rating prompt. Call it after a
// change to the record, not every frame. Scene parts that are null are skipped.
void HomeSceneUIHandler::updateUI() {
    if (PlayerBalance) PlayerBalance->text = "$" + Custom::CSharpExtensions::ToMBT(LocalPlayer::balance);
    if (Playerlevel) Playerlevel->text = std::to_string(LocalPlayer::level.get());
    if (PlayerName) PlayerName->text = LocalPlayer::name;
    // levelProgress is a percentage: 45 fills 0.45 of the bar, and anything over 100 is held at 1.
    if (PlayerLevelProgress) PlayerLevelProgress->fillAmount = std::min(LocalPlayer::levelProgress.get() / 100.0f, 1.0f);
    engine::Log::Info("find id" + LocalPlayer::serverID);
    engine::Log::Info("find id" + std::to_string(LocalPlayer::balance.get()));
    engine::Log::Info(std::string("islogin") + (LocalPlayer::isLoggedIn ? "True" : "False"));
    if (!LocalPlayer::isLoggedIn && PlayerImage) PlayerImage->color = engine::Color::clear();
    StartCoroutine(LoadProfilePicture());
    if (FBbutton) FBbutton->SetActive(!LocalPlayer::isLoggedIn);
    if (StatisticsPanel && StatisticsPanel->isActive) StatisticsPanel->ShowPlayer(); // it shows the same record
    if (watchVideoText) watchVideoText->text = VideoLabel(CoreAdmob::VideoRewardvalue()); // what this level is paid
    if (auto* web = CoreWebAPI::instance) web->StartCoroutine(web->UpdateUserSeesion());
    if (AskForRating() && GeneralFX::instance) GeneralFX::instance->ShowRatingPopUp(ToastPanel);
}

engine::Routine HomeSceneUIHandler::LoadProfilePicture() {
    if (!PlayerImage) co_return;
    // A built-in avatar chosen after the login wins over the social picture.
    if (LocalPlayer::isLoggedIn && LocalPlayer::AvatarIndex == -2) {
        co_await SocialPicture::Load(LocalPlayer::facebookID, *PlayerImage);
        co_return;
    }
    SocialPicture::ShowAvatar(*PlayerImage, AvtarSprite, LocalPlayer::AvatarIndex);
}

// Keeps the next prompt level in the settings, so a prompt is not repeated on the next refresh.
// With 10 stored, level 10 asks and stores 15. A player who passes 15 without a refresh and stands
// at 17 is not asked; at 20 the stored 15 is behind, so next moves up to 20 and the prompt comes,
// with 25 stored.
bool HomeSceneUIHandler::AskForRating() {
    if (LocalPlayer::WillNotRateApp) return false;
    auto& settings = platform::StoredSettings::instance();
    const std::string stored = settings.GetString(RatingLevelKey, "10");
    std::int64_t next = 10;
    // from_chars may have written a number before it met a bad character, as with "15x", so next
    // is set back to 10.
    if (auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), next); ec != std::errc() || end != stored.data() + stored.size())
        next = 10;
    const std::int64_t level = LocalPlayer::level;
    if (level > 10 && level % 5 == 0 && next < level) {
        settings.SetString(RatingLevelKey, std::to_string(level));
        next = level;
    }
    if (level != next) return false;
    settings.SetString(RatingLevelKey, std::to_string(next + 5));
    settings.Save();
    return true;
}

void HomeSceneUIHandler::UpdateBounsTime() {
    // With the last bonus at 10:00:00 and an offset of 2, due is 12:00:00; at 11:14:55 left is
    // 2705 seconds, shown as 00:45:05. At the exact due moment the countdown still shows 00:00:00,
    // since due must lie before now.
    const auto due = stamp(LocalPlayer::lastBounsTime) + hours(bounsHoursOffset);
    const auto now = PlayerTimeStamps::Now();
    if (due < now) {
        if (bounstext) bounstext->text = " ";
        setBonusSprite = true;
    } else {
        setBonusSprite = false;
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(due - now).count();
        char text[32];
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                      static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
        if (bounstext) bounstext->text = text;
    }
    SetBonusSprite();
}

void HomeSceneUIHandler::SetBonusSprite() {
    // The ready picture is set once and then left alone; the countdown picture is set again on
    // each call. spriteset goes back to false there, so the next ready state is applied.
    if (setBonusSprite && spriteset) return;
    engine::Image* picture = bounstext && bounstext->element().parent() ? bounstext->element().parent()->GetComponent<engine::Image>() : nullptr;
    if (setBonusSprite) {
        if (picture) picture->sprite = BounsSprite[1];
        spriteset = true;
    } else {
        if (picture) picture->sprite = BounsSprite[0];
        spriteset = false;
    }
}

engine::Routine HomeSceneUIHandler::checkedAndsetGiftBling() {
    while (true) {
        engine::Element* badge = GiftPanel ? GiftPanel->giftping : nullptr;
        // A pass without a login hides the badge and ends the routine instead of waiting.
        if (!LocalPlayer::isLoggedIn) {
            if (badge) badge->SetActive(false);
            co_return;
        }
        // Read before the request, so that a balance changed during the wait can be noticed
        // afterwards and shown.
        const std::int64_t balance = LocalPlayer::balance;
        if (auto* web = CoreWebAPI::instance) co_await web->StartCoroutine(web->GetReceivedGifts(LocalPlayer::facebookID));
        if (LocalPlayer::balance != balance) updateUI(); // an interrupted collection was credited
        if (badge) {
            if (auto* count = badge->child(0) ? badge->child(0)->GetComponent<engine::Text>() : nullptr)
                count->text = std::to_string(GameVar::GiftRecievedNo);
            badge->SetActive(GameVar::GiftRecievedNo > 0);
        }
        // The pause begins after the answer has come, so two requests of this loop never overlap.
        co_await engine::WaitForSeconds{GiftBadgeSeconds};
    }
}

std::string HomeSceneUIHandler::InvitationText() const {
    std::string text = "Play Brindle Poker with me!";
    if (!sharedServerAddress.empty()) text += "\nJoin my server: brindle --web-base " + sharedServerAddress;
    if (!storePageAddress.empty()) text += "\nGet the game: " + storePageAddress;
    return text;
}

engine::Routine HomeSceneUIHandler::inviteFrnd() {
    const std::string invitation = InvitationText();
    if (platform::Clipboard::instance().SetText(invitation)) {
        showToast(InviteCopied, 2);
    } else {
        // No clipboard another program reads (the console): the device's share sheet, and the
        // invitation itself on the screen to pass on.
        platform::ShareSheet::instance().Share("Play Brindle Poker", invitation);
        showToast(invitation, 4);
    }
    co_await engine::WaitForSeconds{1};
    GameRewards::RewardsTaskVariable.invite += 1; // whether or not the player shared
    GameRewards::SaveProgress();
    updateUI();
    StartCoroutine(BacgroundMusic());
}

engine::Routine HomeSceneUIHandler::BacgroundMusic() {
    if (GeneralFX::instance) {
        if (LocalPlayer::isMusicEnabled) GeneralFX::instance->Playmusic("lobby_sound2");
        else GeneralFX::instance->StopClip("lobby_sound2");
    }
    // A function needs at least one co_ keyword in its body to be a coroutine; this wait has no
    // effect on the music.
    co_await engine::NextFrame{};
}

engine::Routine HomeSceneUIHandler::WatchVideo() {
    if (!CheckInternet()) {
        showToast(NoInternet, 2);
    } else if (auto* ads = CoreAdmob::instance; ads && ads->checkRewarded()) {
        if (GeneralFX::instance) GeneralFX::instance->StopClip("lobby_sound2");
        ads->ShowRewardedVideo();
        StartCoroutine(BacgroundMusic());
    } else {
        showToast("Sorry Video Not available.", 2);
    }
    co_await engine::NextFrame{};
}

void HomeSceneUIHandler::showRewardedPopup(const std::string& amount) { showToast("You recevied $" + amount + " chips!", 3); }

void HomeSceneUIHandler::CheckAndSetMysteryGift() {
    const bool ready = TimedBonus::IsMysteryGiftDue(PlayerTimeStamps::Now());
    if (!MystryGiftButton) return;
    // Pressability and picture come from one answer, so they cannot disagree. The press asks
    // IsMysteryGiftDue again and does not rely on this state.
    MystryGiftButton->interactable = ready;
    if (auto* picture = MystryGiftButton->element().GetComponent<engine::Image>()) picture->sprite = MysteryGiftSprite[ready ? 0 : 1];
}

void HomeSceneUIHandler::CheckSpinWheelTimeAndSet() {
    const auto now = PlayerTimeStamps::Now();
    if (spinbutton) spinbutton->SetActive(TimedBonus::IsSpinWheelDue(now));
    if (spinWheelCaption) spinWheelCaption->text = "SPIN " + TimedBonus::WhenBackText(TimedBonus::SpinWheelBackAt(), now);
}

void HomeSceneUIHandler::CheckAndLoadStore() {
    if (!GameVar::LoadStore) return;
    // Cleared before the panel opens, so one request opens the store once, although this method
    // runs again after a gift or a spin.
    GameVar::LoadStore = false;
    display(StorePanel);
}

void HomeSceneUIHandler::Reset() {
    // Touches class-wide members only; the fields of a running screen keep their values.
    Instance = nullptr;
    sharedServerAddress.clear();
}

void HomeSceneUIHandler::RefreshTimedControls() {
    CheckAndSetMysteryGift();
    CheckSpinWheelTimeAndSet();
    CheckAndLoadStore();
}

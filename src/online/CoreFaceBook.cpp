#include "online/CoreFaceBook.h"

#include "fx/GeneralFX.h"
#include "online/CoreWebAPI.h"
#include "online/SocialLoginDialog.h"
#include "platform/LocalDateTime.h"
#include "platform/Reachability.h"
#include "platform/SocialId.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "profile/DailyTask1.h"
#include "profile/GameRewards.h"
#include "profile/LocalPlayer.h"

namespace {

platform::SocialSdk& sdk() { return platform::SocialSdk::instance(); }

// A stored stamp read as a date and time and written back the same way; a stamp that does not
// read is kept as it was rather than lost.
std::string throughDateTime(const std::string& stamp) {
    if (auto time = platform::LocalDateTime::Parse(stamp)) return platform::LocalDateTime::ToText(*time);
    return stamp;
}

} // namespace

void CoreFaceBook::Awake() { instance = this; }

void CoreFaceBook::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Without a space find returns npos and the whole name is kept: "Ann Lee" gives "Ann", and "Ann"
// stays "Ann". A leading space gives an empty string.
std::string CoreFaceBook::FirstWord(const std::string& name) { return name.substr(0, name.find(' ')); }

// A result with neither error nor cancellation is still refused when its raw text is empty, and
// that case is not logged.
bool CoreFaceBook::usable(const platform::SocialResult& result) {
    if (!result.error.empty()) {
        engine::Log::Warning("Error: " + result.error);
        return false;
    }
    if (result.cancelled) {
        engine::Log::Info("Cancelled.");
        return false;
    }
    return !result.rawResult.empty();
}

void CoreFaceBook::toast(const std::string& message) {
    if (GeneralFX::instance) GeneralFX::instance->ShowToast(message, 2, engine().FindByName("ToastPanel"));
}

void CoreFaceBook::handTokenToWebClient() const {
    if (auto* web = CoreWebAPI::instance.get()) web->socialToken = sdk().accessToken();
}

void CoreFaceBook::InitFacebookSDK() {
    if (sdk().IsInitialized()) return;
    sdk().Init([this] { HandleInitResult(); });
}

void CoreFaceBook::HandleInitResult() {
    LocalPlayer::isLoggedIn = sdk().IsLoggedIn();
    // The stored choice stands: a login picks the social picture, and a built-in avatar (or none)
    // chosen after it is kept across starts. Only a record that never stored a choice takes the
    // social picture of a player who is logged in, and a guest cannot show one.
    if (LocalPlayer::isLoggedIn && !platform::StoredSettings::instance().HasKey(AvatarKey)) LocalPlayer::AvatarIndex = -2;
    if (!LocalPlayer::isLoggedIn && LocalPlayer::AvatarIndex == -2) LocalPlayer::AvatarIndex = -1;
    handTokenToWebClient();
    sessionChanged.Invoke(); // a screen already up shows the state the stored session gives
}

void CoreFaceBook::LoginFacebook() {
    if (!platform::Reachability::instance().isReachable()) {
        toast(NoInternet);
        return;
    }
    // The empty callback means HandleInitResult does not run for this initialisation.
    if (!sdk().IsInitialized()) sdk().Init({});
    if (sdk().IsLoggedIn()) {
        // The web client must hold the token the refresh leaves valid.
        sdk().RefreshCurrentAccessToken([](const platform::SocialResult&) {
            // Goes through instance because this component may be gone by the time the refresh
            // answers.
            if (instance) instance->handTokenToWebClient();
        });
        LocalPlayer::isLoggedIn = true;
    } else if (isLoginDialogOpen()) {
        // one dialog at a time
    } else if (loginDialog) {
        auto dialog = engine().Instantiate(loginDialog);
        // Held weakly, so remembering the dialog for isLoginDialogOpen does not keep it alive.
        dialog_ = dialog;
        if (auto* form = dialog ? dialog->GetComponent<SocialLoginDialog>() : nullptr) {
            std::weak_ptr<engine::Element> alive = element().shared();
            form->Open([this, alive](const platform::SocialResult& result) {
                // Both tests are needed before this is used: the element may have been freed, or
                // it may be marked destroyed while something still holds it.
                if (auto self = alive.lock(); self && !self->destroyed()) HandleLoginResult(result);
            });
        }
    } else {
        engine::Log::Warning("no login dialog to ask for the player's name");
    }
    // Every branch above arrives here, even when the dialog has only just opened, so a listener
    // must read isLoggedIn and not take the event as proof of a login.
    LocalPlayer::SaveLocalPlayer();
    sessionChanged.Invoke();
}

void CoreFaceBook::HandleLoginResult(const platform::SocialResult& result) {
    if (!usable(result)) return;
    const auto id = result.resultDictionary.find("user_id");
    if (id == result.resultDictionary.end() || !platform::SocialId::IsValid(id->second)) {
        engine::Log::Warning("social login: the answer carries no usable social id; nothing changes");
        return;
    }
    LocalPlayer::facebookID = id->second;
    handTokenToWebClient();
    StartCoroutine(LookUpThenLogIn());
}

// The look-up goes first: a session update carrying the new social id would link the account
// before it is looked up, and the welcome bonus would then depend on which answer came first.
engine::Routine CoreFaceBook::LookUpThenLogIn() {
    if (auto* web = CoreWebAPI::instance.get()) {
        const engine::RoutineHandle lookUp = web->StartCoroutine(web->CheckServerHasFBID());
        co_await lookUp;
    }
    sdk().API(NameQuery, "GET", [this, alive = std::weak_ptr<engine::Element>(element().shared())](const platform::SocialResult& r) {
        if (auto self = alive.lock(); self && !self->destroyed()) HandleNameResult(r);
    });
    LocalPlayer::isLoggedIn = true;
    if (auto* login = DailyTask1::TodaysTasksDict.find(0)) login->fromValue = 1; // the day's login task
    LocalPlayer::PlayerFBonServer = true;
    LocalPlayer::AvatarIndex = -2;
    LocalPlayer::SaveLocalPlayer();
    sessionChanged.Invoke();
}

void CoreFaceBook::HandleNameResult(const platform::SocialResult& result) {
    if (!usable(result)) return;
    const auto name = result.resultDictionary.find("name");
    LocalPlayer::name = FirstWord(name == result.resultDictionary.end() ? "" : name->second);
    LocalPlayer::isLoggedIn = true;
    LocalPlayer::SaveLocalPlayer();
    sessionChanged.Invoke();
}

void CoreFaceBook::LogoutFacebook(std::function<void()> onLoggedOut) {
    if (!platform::Reachability::instance().isReachable()) {
        toast(NoInternet);
        return;
    }
    if (loggingOut_) return;
    StartCoroutine(LogOutOnceUploaded(std::move(onLoggedOut)));
}

// The server's copy is what the next login on any device restores, so the record goes there
// before it is reset: a logout that skipped it would bring an older copy back.
engine::Routine CoreFaceBook::LogOutOnceUploaded(std::function<void()> onLoggedOut) {
    loggingOut_ = true;
    bool uploaded = false;
    if (auto* web = CoreWebAPI::instance.get())
        co_await web->StartCoroutine(web->UploadNewestRecord(CoreWebAPI::LogoutUploadSeconds, [&uploaded](bool ok) { uploaded = ok; }));
    // The logout's final session update with the old account is over here, taken or not.
    loggingOut_ = false;
    const auto finish = [this, onLoggedOut] {
        // The secret of the account left behind ends on the service after that last update.
        if (auto* web = CoreWebAPI::instance.get()) web->StartCoroutine(web->RevokeSecret(LocalPlayer::accountSecret));
        resetToGuest();
        if (onLoggedOut) onLoggedOut();
    };
    if (uploaded) {
        finish();
        co_return;
    }
    if (!GeneralFX::instance) co_return; // no one to ask: the player stays logged in
    std::weak_ptr<engine::Element> alive = element().shared();
    GeneralFX::instance->ShowDialog(NotUploadedQuestion, false, [alive, finish] {
        if (auto self = alive.lock(); self && !self->destroyed()) finish();
    }, [] {});
}

void CoreFaceBook::resetToGuest() {
    auto* web = CoreWebAPI::instance.get();
    const std::string mystery = throughDateTime(LocalPlayer::MystryTime);
    const std::string bonus = throughDateTime(LocalPlayer::lastBounsTime);
    const std::string wheel = throughDateTime(LocalPlayer::SpinWheelTime);
    // The device's day: its tasks, the chest's drawn wait and the free packs taken stay with it,
    // so logging out neither draws a new set nor hands the day's rewards out again.
    const std::string taskDay = LocalPlayer::DailyTasktime;
    const float mysteryWait = LocalPlayer::MystryWaitHours;
    const std::string packsTaken = LocalPlayer::StorePackTimes;
    const bool sound = LocalPlayer::isSoundEnabled;
    const bool music = LocalPlayer::isMusicEnabled;
    if (DailyTask1::instance) DailyTask1::instance->saveDailyTask();
    const std::string tasks[] = {LocalPlayer::DailTask1, LocalPlayer::DailTask2, LocalPlayer::DailTask3, LocalPlayer::DailTask4};

    sdk().LogOut();
    if (web) web->socialToken.clear();

    // One flush from the old record to the guest's: a kill in between must not store an empty
    // record, which would give the guest fresh bonus clocks.
    auto& store = platform::StoredSettings::instance();
    store.DeleteAllWithNextSave();
    store.SetString("_firstTime", "False"); // no import from an earlier installation, whose save would come first
    LocalPlayer::LoadLocalPlayer();

    LocalPlayer::isSoundEnabled = sound;
    LocalPlayer::isMusicEnabled = music;
    if (GeneralFX::instance) {
        if (music) GeneralFX::instance->Playmusic("lobby_sound2");
        else GeneralFX::instance->StopClip("lobby_sound2");
    }
    LocalPlayer::isfirsttimecouchcase = false;
    LocalPlayer::PlayerFBonServer = true;
    LocalPlayer::mystrycreated = false;

    LocalPlayer::MystryTime = mystery;
    LocalPlayer::lastBounsTime = bonus;
    LocalPlayer::SpinWheelTime = wheel;
    LocalPlayer::DailyTasktime = taskDay;
    LocalPlayer::MystryWaitHours = mysteryWait;
    LocalPlayer::StorePackTimes = packsTaken;
    LocalPlayer::DailTask1 = tasks[0];
    LocalPlayer::DailTask2 = tasks[1];
    LocalPlayer::DailTask3 = tasks[2];
    LocalPlayer::DailTask4 = tasks[3];
    if (DailyTask1::instance) DailyTask1::instance->CheckAndSetDailyTask();
    // The milestones held in memory belong to the player who left; the next session update
    // would otherwise write them into the new guest's record.
    if (GameRewards::instance) GameRewards::instance->GetRewardData();

    if (web) web->StartCoroutine(web->RigsterUser());
    LocalPlayer::name = "Guest" + LocalPlayer::serverID;
    LocalPlayer::AvatarIndex = -1;
    LocalPlayer::SaveLocalPlayer();
    sessionChanged.Invoke();
}

void CoreFaceBook::GetPlayerFriendsData(platform::SocialSdk::Callback callBack) {
    // Without a session callBack is never run, so a caller must not wait for it.
    if (!sdk().IsLoggedIn()) return;
    sdk().API(FriendsQuery, "GET", std::move(callBack));
}

void CoreFaceBook::FacebookPostShare() {
    if (!sdk().IsLoggedIn()) return;
    sdk().ShareLink(shareContentUrl, ShareTitle, ShareDescription, sharePictureUrl,
                    [alive = std::weak_ptr<engine::Element>(element().shared()), this](const platform::SocialResult& r) {
                        if (auto self = alive.lock(); self && !self->destroyed()) HandleShareResult(r);
                    });
}

void CoreFaceBook::HandleShareResult(const platform::SocialResult& result) {
    if (usable(result)) LocalPlayer::SaveLocalPlayer();
}

bool CoreFaceBook::isLoginDialogOpen() const {
    auto dialog = dialog_.lock();
    // A dialog counts as open only while it exists, is not marked destroyed and still hangs under
    // a parent.
    return dialog && !dialog->destroyed() && dialog->parent();
}

std::string CoreFaceBook::ProfilePictureUrl(const std::string& socialId) const {
    // An id of "0" is treated like an empty one: no picture address.
    if (socialId.empty() || socialId == "0") return {};
    return sdk().PictureUrl(socialId);
}


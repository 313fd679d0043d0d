#include "shell/GeneralManager.h"

#include "table/SceneNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/Engine.h"
#include "platform/StoredSettings.h"
#include "profile/DealtRound.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "profile/PlayerTimeStamps.h"
#include "online/CoreFaceBook.h"
#include "online/CoreWebAPI.h"
#include "profile/DailyTask1.h"
#include "profile/GameRewards.h"

#include <fmt/format.h>

#include <algorithm>

void GeneralManager::Awake() {
    instance = this;
    engine().DontDestroyOnLoad(element());
    // The record's time stamps follow the engine's clock, so a virtual run can cross midnight.
    PlayerTimeStamps::SetClock([] {
        return engine::Engine::hasInstance() ? engine::Engine::instance().now() : std::chrono::system_clock::now();
    });
}

void GeneralManager::Start() {
    // Players get a quiet log; a build or run that asked for the log keeps it.
    if (!IsLogEnabled) engine::Log::SetEnabled(false);
    StartCoroutine(InitializeGame());
    GameVar::IsLogActive = IsLogEnabled;
}

engine::Routine GeneralManager::InitializeGame() {
    LocalPlayer::LoadLocalPlayer();
    if (auto& store = platform::StoredSettings::instance(); store.HasKey(DealtRound::StoredKey) && !DealtRound::Load()) {
        engine::Log::Warning("the round the game stopped in cannot be read; it is given up");
        DealtRound::Forget();
        store.Save();
    }
    if (DailyTask1::instance) DailyTask1::instance->CheckAndSetDailyTask();
    if (GameRewards::instance) GameRewards::instance->GetRewardData();
    if (CoreFaceBook::instance) CoreFaceBook::instance->InitFacebookSDK();
    co_await engine::NextFrame{};

    // The registration runs on the web client, so it stops with it and goes on after start-up.
    // A slow or silent service holds the loading screen for RegistrationWaitSeconds at most; the
    // loading time runs meanwhile, and the home scene keeps trying while there is no id.
    const double start = engine().realtimeSinceStartup();
    if (auto* web = CoreWebAPI::instance.get(); web && LocalPlayer::serverID.empty()) {
        const engine::RoutineHandle registration = web->StartCoroutine(web->RigsterUser());
        // Named, not a temporary of the co_await: the compiler mishandles a capturing temporary there.
        const engine::WaitUntil answeredOrLate{[registration, start] {
            return registration.isDone() || engine().realtimeSinceStartup() - start >= RegistrationWaitSeconds;
        }};
        co_await answeredOrLate;
        if (!registration.isDone())
            engine::Log::Warning(fmt::format("registration: no answer within {} s; starting offline, it goes on in the background",
                                             RegistrationWaitSeconds));
    }
    const double waited = engine().realtimeSinceStartup() - start;
    StartCoroutine(LoadSceneWithDely(std::max(0.0f, loadingTime - static_cast<float>(waited))));
}

engine::Routine GeneralManager::LoadSceneWithDely(float delay) {
    co_await engine::WaitForSecondsRealtime{delay};
    // A round the game stopped in is played on at once, at its own table (the table reads it).
    if (const auto round = DealtRound::Load()) {
        GameVar::joinedRoomIndex = round->table;
        co_await engine().LoadSceneAsync(SceneNames::Game);
        co_return;
    }
    co_await engine().LoadSceneAsync(SceneNames::Home);
}

void GeneralManager::OnApplicationQuit() {
    if (DailyTask1::instance) DailyTask1::instance->saveDailyTask();
    LocalPlayer::SaveLocalPlayer();
    engine::Log::Info(fmt::format("Game ending after {} seconds", engine().realtimeSinceStartup()));
}

void GeneralManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

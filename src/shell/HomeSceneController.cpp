/*
 * Retries a missing registration while the home scene is open and starts a session update at quit.
 * The requests run as coroutines of CoreWebAPI, and the loop learns of success only by reading
 * LocalPlayer::serverID again.
 */
#include "shell/HomeSceneController.h"

#include "platform/engine/Log.h"
#include "platform/Reachability.h"
#include "profile/LocalPlayer.h"
#include "online/CoreSocket.h"
#include "online/CoreWebAPI.h"

void HomeSceneController::Start() {
    instance = this;
    StartCoroutine(APIServerLoop());
}

engine::Routine HomeSceneController::APIServerLoop() {
    if (!platform::Reachability::instance().isReachable()) co_return; // not asked again during this visit
    while (LocalPlayer::serverID.empty()) {
        if (CoreSocket::isConnected && CoreWebAPI::instance) {
            // Not awaited: the loop sleeps RetrySeconds whether or not an answer has come.
            CoreWebAPI::instance->StartCoroutine(CoreWebAPI::instance->RigsterUser());
            engine::Log::Info("Registering User" + LocalPlayer::serverID);
        }
        co_await engine::WaitForSecondsRealtime{RetrySeconds};
    }
}

void HomeSceneController::OnApplicationQuit() {
    if (auto* web = CoreWebAPI::instance.get()) web->StartCoroutine(web->UpdateUserSeesion());
}

void HomeSceneController::OnDestroy() {
    // Leaves the pointer alone if another controller has already taken it over.
    if (instance == this) instance = nullptr;
}

#include "shell/HomeSceneController.h"

#include "platform/engine/Log.h"
#include "platform/Reachability.h"
#include "profile/LocalPlayer.h"
#include "shell/ServiceSeams.h"

void HomeSceneController::Start() {
    instance = this;
    StartCoroutine(APIServerLoop());
}

engine::Routine HomeSceneController::APIServerLoop() {
    if (!platform::Reachability::instance().isReachable()) co_return; // not asked again during this visit
    while (LocalPlayer::serverID.empty()) {
        if (ServiceSeams::isSocketConnected && ServiceSeams::isSocketConnected() && ServiceSeams::RigsterUser) {
            StartCoroutine(ServiceSeams::RigsterUser());
            engine::Log::Info("Registering User" + LocalPlayer::serverID);
        }
        co_await engine::WaitForSecondsRealtime{RetrySeconds};
    }
}

void HomeSceneController::OnApplicationQuit() {
    if (ServiceSeams::UpdateUserSeesion) StartCoroutine(ServiceSeams::UpdateUserSeesion());
}

void HomeSceneController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

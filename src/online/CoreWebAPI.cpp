#include "online/CoreWebAPI.h"

#include "profile/GameRewards.h"

void CoreWebAPI::Awake() {
    instance = this;
    GameRewards::RequestWeeklyRank = [this](const std::string& serverID) {
        StartCoroutine(OtherUserData(serverID, [](std::string_view message) {
            if (GameRewards::instance) GameRewards::instance->OnRankingReady(message);
        }));
    };
}

void CoreWebAPI::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    GameRewards::RequestWeeklyRank = nullptr;
}

// The requests arrive with the web client; until then there is nothing to send.
engine::Routine CoreWebAPI::RigsterUser() { co_return; }
engine::Routine CoreWebAPI::UpdateUserSeesion() { co_return; }
engine::Routine CoreWebAPI::OtherUserData(std::string, std::function<void(std::string_view)>) { co_return; }

void CoreWebAPI::Reset() { instance = nullptr; }

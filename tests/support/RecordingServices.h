#pragma once
// Stand-ins for the web client and the dealer's voice that only count what the game asks of
// them. A test adds them to a kept element, so their `instance` is set as the real ones' is, and
// points their counters at its own fields.
#include "online/CoreWebAPI.h"
#include "online/TextToSpeech.h"
#include "profile/DailyTask1.h"
#include "profile/GameRewards.h"
#include "profile/GameVar.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/WaitUntil.h"
#include "profile/LocalPlayer.h"

#include <string>
#include <vector>

namespace testsupport {

class RecordingWebClient : public CoreWebAPI {
public:
    int* registrations = &ownRegistrations;
    int* sessionUpdates = &ownSessionUpdates;
    const bool* holdRegistration = &never;   // while true, a registration waits
    const bool* registrationGivesId = &always;
    std::string registeredId = "77";
    std::string playerDataMessage;           // the weekly rank the player-data reply carries; empty: no reply
    std::int64_t playerDataBoard = 0;        // players on the week's board the reply counts
    std::vector<std::string> playerDataAsked; // server ids asked for

    engine::Routine RigsterUser() override {
        ++*registrations;
        co_await engine::WaitUntil{[this] { return !*holdRegistration; }};
        if (*registrationGivesId) LocalPlayer::serverID = registeredId;
    }
    engine::Routine UpdateUserSeesion() override {
        ++*sessionUpdates;
        co_return;
    }
    engine::Routine OtherUserData(std::string otheruserid, std::function<void(std::string_view)> OndataRecieve) override {
        playerDataAsked.push_back(otheruserid);
        co_await engine::NextFrame{};
        if (playerDataMessage.empty()) co_return;
        GameVar::PlayerData.message = playerDataMessage;
        GameVar::PlayerData.weeklyplayers = playerDataBoard;
        OndataRecieve(playerDataMessage);
    }

private:
    int ownRegistrations = 0, ownSessionUpdates = 0;
    static constexpr bool never = false, always = true;
};

class RecordingVoice : public TextToSpeech {
public:
    std::vector<std::string>* spoken = &ownSpoken;

    engine::Routine TexttoSpeech(std::string speechtext) override {
        spoken->push_back(std::move(speechtext));
        co_return;
    }

private:
    std::vector<std::string> ownSpoken;
};

class RecordingDailyTask : public DailyTask1 {
public:
    int* saves = &ownSaves;

    void saveDailyTask() override {
        ++*saves;
        DailyTask1::saveDailyTask();
    }

private:
    int ownSaves = 0;
};

class RecordingRewards : public GameRewards {
public:
    int* checks = &ownChecks;

    std::vector<int> CheckforRewardStatus() override {
        ++*checks;
        return GameRewards::CheckforRewardStatus();
    }

private:
    int ownChecks = 0;
};

} // namespace testsupport

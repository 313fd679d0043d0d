#include "profile/GameVar.h"

#include "platform/engine/Log.h"

void GameVar::LogString(std::string_view log) {
    if (IsLogActive) engine::Log::Info(log);
}

void GameVar::Reset() {
    IsLogActive = true;
    joinedRoomIndex = 0;
    platform = "none";
    GiftRecievedNo = 0;
    taskcompleteNo = "0";
    LoadStore = false;
    PlayerData = {};
    TableLockArray = LevelRules::TableUnlockLevels;
}

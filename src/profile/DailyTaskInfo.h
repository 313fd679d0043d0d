#pragma once
// One daily task as the player sees it and as it is stored: name, reward, progress and state.
#include "wire/JsonRecord.h"

#include <cstdint>
#include <string>

class DailyTaskInfo {
public:
    // Fixed underlying types: a stored text may hold any number, and each must be a value.
    enum GameMode : int { multiplayer = 0, singleplayer = 1, both = 2 };
    enum TaskSate : int { InComplete = 0, Complete = 1, Collected = 2 };

    std::string TaskName;       // shown to the player; also names the task when it is claimed
    std::int64_t RewadAmt = 0;  // chips paid when claimed
    std::int64_t fromValue = 0; // progress so far
    std::int64_t ToValue = 0;   // progress needed
    std::int64_t MovesMade = 0; // not used
    std::int64_t MovesUpto = 0; // not used
    int KEYNo = -1;             // task kind 0..4
    GameMode Mode = both;       // not used
    TaskSate State = InComplete;

    BRINDLE_JSON_FIELDS(TaskName, RewadAmt, fromValue, ToValue, MovesMade, MovesUpto, KEYNo, Mode, State)

    bool operator==(const DailyTaskInfo&) const = default;
};

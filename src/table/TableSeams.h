#pragma once
// Calls the table makes into subsystems built apart from it: the daily tasks, the spoken
// announcer and the social picture. Each is empty until that subsystem installs itself, and an
// empty seam is skipped, so a table scene without them still plays every round.
#include "platform/engine/Routine.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Image;
}

class TableSeams {
public:
    TableSeams() = delete;

    static inline std::function<void(std::int64_t)> UpdateDailyTaskValues; // daily tasks: a round was won or lost
    static inline std::function<int()> tablePoint;                          // daily tasks: felt 1.. chosen by the table task; 0 none
    static inline std::function<engine::Routine(std::string)> TexttoSpeech; // announcer: speak a result
    static inline std::function<engine::Routine(engine::Image&)> LoadSocialPicture; // social login: the player's picture

    static void Reset(); // every seam empty again
};

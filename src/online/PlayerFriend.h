#pragma once
// One friend as the gift screen keeps it.
#include <string>

struct PlayerFriend {
    std::string friendName;       // the first word of the friend's name
    std::string friendFacebookID;
};

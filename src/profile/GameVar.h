#pragma once
// Run-time values shared between screens and both scenes; nothing here is stored.
#include "online/wire/OtherPlayerHeader.h"
#include "profile/LevelRules.h"

#include <array>
#include <string>
#include <string_view>

class GameVar {
public:
    GameVar() = delete;

    static inline bool IsLogActive = true;          // gate of LogString; start-up copies its own setting in
    static inline int joinedRoomIndex = 0;          // table chosen in the lobby; the table scene reads it
    static inline std::string platform = "none";    // sent with the session; the home screen names the platform
    static inline int GiftRecievedNo = 0;           // received gifts, shown as a badge
    static inline std::string taskcompleteNo = "0"; // daily tasks claimed in this run, as decimal text
    static inline bool LoadStore = false;           // ask the home screen to open the store
    static inline OtherPlayerHeader PlayerData;     // the player's own web data, with the weekly rank in "message"
    static inline std::array<int, 38> TableLockArray = LevelRules::TableUnlockLevels; // level each table unlocks at

    static void LogString(std::string_view log);          // to the diagnostic log while IsLogActive

    static void Reset(); // the values of a fresh process
};

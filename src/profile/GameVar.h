#pragma once
// Run-time values shared between screens and both scenes; nothing here is stored.
#include "wire/OtherPlayerHeader.h"
#include "profile/LevelRules.h"
#include "state/ClassWide.h"

#include <array>
#include <string>
#include <string_view>

class GameVar {
public:
    GameVar() = delete;

    static inline state::ClassWide<bool> IsLogActive = true;          // gate of LogString; start-up copies its own setting in
    static inline state::ClassWide<int> joinedRoomIndex = 0;          // table chosen in the lobby; the table scene reads it
    static inline state::ClassWide<std::string> platform = "none";    // sent with the session; the home screen names the platform
    static inline state::ClassWide<int> GiftRecievedNo = 0;           // received gifts, shown as a badge
    static inline state::ClassWide<std::string> taskcompleteNo = "0"; // daily tasks claimed in this run, as decimal text
    static inline state::ClassWide<bool> LoadStore = false;           // ask the home screen to open the store
    static inline state::ClassWide<OtherPlayerHeader> PlayerData;     // the player's own web data, with the weekly rank in "message"
    static inline state::ClassWide<std::array<int, 38>> TableLockArray = LevelRules::TableUnlockLevels; // level each table unlocks at

    static void LogString(std::string_view log);          // to the diagnostic log while IsLogActive
};

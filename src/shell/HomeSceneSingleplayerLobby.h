#pragma once
// The table lobby on the home screen: one row per table, unlocked by the player's level. A row
// (or its play control) enters its table; a locked one only says the level it needs.
#include "platform/engine/Component.h"
#include "platform/engine/Picture.h"

#include <array>
#include <vector>

namespace engine {
class Element;
}

class HomeSceneSingleplayerLobby : public engine::Component {
public:
    bool isActive = false;                          // the panel is shown

    // Scene data
    engine::Element* Panel = nullptr;               // what Display shows and Hide hides; the lobby itself lives on,
                                                    // so its locks are set when the home screen starts
    engine::Element* RoomContainer = nullptr;       // row i is table i: child 0 the lock caption, child 1 the play control
    std::vector<engine::Sprite> TableUnlockSprites; // row picture of an unlocked table, one per table
    std::vector<engine::Sprite> TableLockSprites;   // row picture of a locked table, one per table
    std::array<engine::Sprite, 2> PlayBtn{};        // play control: [0] unlocked, [1] locked
    engine::Element* ToastPanel = nullptr;          // the home screen's toast parent

    void Start() override;

    void Display();                 // show the panel with fresh locks
    void Hide();
    void setTableClickListners();   // bind each row and its play control to its table, replacing earlier bindings
    void checkAndSetTAblelock();    // show each row locked or unlocked
    void JoinRoom(int roomIndex);   // enter the table, or explain its lock

private:
    int rowCount() const;           // rows shown, never more than the tables that have an unlock level
};

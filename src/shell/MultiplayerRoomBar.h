#pragma once
// One row of a list of live rooms: table number, room name, bet limit, players and the join
// control, formatted from the values it is given.
#include "platform/engine/Component.h"
#include "platform/engine/Picture.h"

#include <array>
#include <string>

namespace engine {
class Element;
class Text;
} // namespace engine

class MultiplayerRoomBar : public engine::Component {
public:
    // Scene data
    engine::Text* TableNo = nullptr;
    engine::Text* RoomName = nullptr;
    engine::Text* MaxLimit = nullptr;
    engine::Text* Players = nullptr;
    engine::Text* BtnText = nullptr;
    engine::Element* Roombtn = nullptr;
    std::array<engine::Sprite, 3> RoomBarSprite{}; // row picture by room status 0, 1, 2

    // Fills the row; status 1 shows the join text, 0 and 2 hide it, other values keep picture and text.
    void setRoomBarInfo(const std::string& tableno, const std::string& roomname, const std::string& maxlimit,
                        const std::string& activeplayers, const std::string& btntext, int status, bool isconnected);
};

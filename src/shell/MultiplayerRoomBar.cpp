/*
 * Formats one room row from the caller's values, with the status choosing the picture and join
 * text and the connection flag choosing between real values and placeholders.
 */
#include "shell/MultiplayerRoomBar.h"

#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

void MultiplayerRoomBar::setRoomBarInfo(const std::string& tableno, const std::string& roomname, const std::string& maxlimit,
                                        const std::string& activeplayers, const std::string& btntext, int status,
                                        bool isconnected) {
    auto* picture = element().GetComponent<engine::Image>();
    const auto setButtonText = [this](const std::string& text, bool shown) {
        if (!BtnText) return;
        BtnText->text = text;
        BtnText->element().SetActive(shown);
    };
    // The range check also keeps the index into RoomBarSprite within its three entries.
    if (status >= 0 && status <= 2) {
        if (picture) picture->sprite = RoomBarSprite[static_cast<std::size_t>(status)];
        if (status == 1) setButtonText(btntext, true);
        else setButtonText("", false);
    }

    // Copies, because a lost connection replaces them with placeholders. The picture and join text
    // above follow the status even then.
    std::string name = roomname, limit = maxlimit, players = activeplayers;
    if (isconnected) {
        if (TableNo) TableNo->text = "#" + tableno + ".";
    } else {
        if (TableNo) TableNo->text = "-";
        name = "Waiting for connection...";
        limit = "-";
        players = "-/-";
    }
    if (RoomName) RoomName->text = name;
    if (MaxLimit) MaxLimit->text = limit;
    if (Players) Players->text = players;
}

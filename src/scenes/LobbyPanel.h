#pragma once
// The table lobby's element tree on the home screen: a full-screen panel with one tile per
// table ("table0" .. "table37", each with its play control "play0" .. "play37") and "closelobby".
// The home screen's "play" control opens it.
class HomeSceneSingleplayerLobby;

namespace engine {
class Element;
}

class LobbyPanel {
public:
    // Builds the hidden panel on the home canvas and makes the canvas's "play" control open it
    // (adding that control when the home screen has none).
    static HomeSceneSingleplayerLobby& Build(engine::Element& canvas);
};

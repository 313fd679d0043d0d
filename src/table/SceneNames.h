#pragma once
// The scenes by the names they are loaded by; the table and the shell load them too, so the names
// live at the lowest layer that loads one.

class SceneNames {
public:
    static constexpr const char* Startup = "StartupScene"; // the loading screen and the root object
    static constexpr const char* Home = "HomeScene";
    static constexpr const char* Game = "GameScene";
};

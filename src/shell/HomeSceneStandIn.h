#pragma once
// Holds the home scene's place until its full controller arrives: shows the player's name,
// level and balance, saves when the application is paused, and offers the way to the table.
#include "platform/engine/Component.h"

namespace engine {
class Element;
class Text;
} // namespace engine

class HomeSceneStandIn : public engine::Component {
public:
    static constexpr const char* GameSceneName = "GameScene";

    // Scene data
    engine::Text* PlayerName = nullptr;
    engine::Text* Playerlevel = nullptr;
    engine::Text* PlayerBalance = nullptr;
    engine::Element* ToastPanel = nullptr; // where toasts of the home scene appear

    void Start() override { updateUI(); }
    void Update() override { updateUI(); }
    void OnApplicationPause(bool pausestatus) override; // saves reward data, the record and the daily tasks

    void updateUI();  // the player summary from the record
    void PlayTable(); // joins the first table
};

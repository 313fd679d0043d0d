#pragma once
// The settings panel: the three switches ("sounds", "music", "notifications"), the social
// login row ("login") with its choice pop-up ("facebook", "closelogin"), the shortcuts
// ("feedback", "rules"), "update" and the version.
class HomeSceneSettings;

namespace engine {
class Element;
}

class SettingsPanelBuilder {
public:
    static HomeSceneSettings& Build(engine::Element& parent); // the hidden panel "SettingsPanel" under parent
};

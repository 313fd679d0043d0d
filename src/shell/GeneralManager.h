#pragma once
// The application's root object, built with the start-up scene and kept across every scene
// load: it loads what the player has stored, makes sure the player is registered with the web
// service (waiting for it a few seconds at most), moves on to "HomeScene", and saves at quit
// whichever scene is open.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "state/ClassWide.h"

class GeneralManager : public engine::Component {
public:
    static inline state::ClassWide<GeneralManager*> instance = nullptr;

    // Scene data
    bool IsLogEnabled = false;  // copied into GameVar::IsLogActive at start; off also silences the engine log
    float loadingTime = 3;      // real seconds of loading screen, from the frame after start-up; the registration wait counts in it

    static constexpr double RegistrationWaitSeconds = 3; // the longest the start waits for a new player's registration

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    engine::Routine InitializeGame();                // loads the record, starts a new player's registration, then the delayed load
    engine::Routine LoadSceneWithDely(float delay);  // waits `delay` real seconds, then loads "HomeScene" (or "GameScene" for a stored round)
};

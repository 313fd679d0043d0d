#pragma once
// The home scene's link to the web service: while the player has no server id it retries the
// registration every 3 s of real time whenever the live connection is up, and at quit it
// reports the session.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "state/ClassWide.h"

class HomeSceneController : public engine::Component {
public:
    static inline state::ClassWide<HomeSceneController*> instance = nullptr;

    static constexpr double RetrySeconds = 3;

    void Start() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool) override {}
    void OnDestroy() override;

    engine::Routine APIServerLoop(); // the registration retry loop of this visit
};

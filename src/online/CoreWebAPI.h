#pragma once
// The single client of the game's web service: registration, the session copy of the player,
// look-ups, leaderboards, gifts and feedback. Every operation is a routine on this component,
// so it stops with it.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <string>
#include <string_view>

class CoreWebAPI : public engine::Component {
public:
    static inline CoreWebAPI* instance = nullptr;

    void Awake() override;   // also answers the reward milestones' weekly-rank requests
    void OnDestroy() override;

    virtual engine::Routine RigsterUser();        // a guest account for a record without a server id
    virtual engine::Routine UpdateUserSeesion();  // the whole record as the server's copy
    // A player's data by server id; OndataRecieve gets the reply's message (the weekly rank).
    virtual engine::Routine OtherUserData(std::string otheruserid, std::function<void(std::string_view message)> OndataRecieve);

    static void Reset();
};

#pragma once
// Calls the start-up flow, the home scene and the level-up make into subsystems that are built
// and wired separately (daily tasks, reward milestones, the social SDK, the web client, the live
// server connection). Each seam is empty until the subsystem that answers it installs itself
// (or the composition root installs it); an empty seam is skipped, so a scene without that
// subsystem still runs.
#include "platform/engine/Routine.h"

#include <functional>

class ServiceSeams {
public:
    ServiceSeams() = delete;

    static inline std::function<void()> CheckAndSetDailyTask;         // daily tasks: today's set, after the record loads
    static inline std::function<void()> saveDailyTask;                // daily tasks: into the record's texts
    static inline std::function<void()> GetRewardData;                // reward milestones: rebuild from the record
    static inline std::function<void()> SaveRewardData;               // reward milestones: into the record, then save it
    static inline std::function<void()> CheckforRewardStatus;         // reward milestones: mark newly reached ones
    static inline std::function<void()> InitFacebookSDK;              // social SDK: initialise once
    static inline std::function<engine::Routine()> RigsterUser;       // web client: register a guest; callers may wait for it
    static inline std::function<engine::Routine()> UpdateUserSeesion; // web client: push the record as the session
    static inline std::function<bool()> isSocketConnected;            // live server connection is up

    static void Reset(); // every seam empty again
};

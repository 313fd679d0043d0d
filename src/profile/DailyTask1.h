#pragma once
// The day's four tasks: made once a day, restored from the player record the same day, and
// written back into it.
#include "platform/engine/Component.h"

#include <cstdint>

class DailyTask1 : public engine::Component {
public:
    static inline DailyTask1* instance = nullptr;

    std::int64_t tablePoint = 0;   // table tasks made by this object so far; not stored

    void Awake() override;
    void OnDestroy() override;

    virtual void CheckAndSetDailyTask();   // a new set when the day changed, else the stored one
    virtual void saveDailyTask();          // the day's tasks into the record's four texts

    static void Reset();           // the class-wide state of a fresh process
};

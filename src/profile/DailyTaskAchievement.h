#pragma once
// Applies the game's state to the day's tasks after a scored round.
#include "platform/engine/Component.h"
#include "state/ClassWide.h"

class DailyTaskAchievement : public engine::Component {
public:
    static inline state::ClassWide<DailyTaskAchievement*> instance = nullptr;

    bool tableDisplay = false;     // the last update met the table task's balance condition

    void Awake() override;
    void OnDestroy() override;

    void UpdateDailyTaskValues(int MysteryGift); // MysteryGift: mystery gifts collected so far
};

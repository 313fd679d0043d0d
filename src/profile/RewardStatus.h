#pragma once
// One state per reward milestone; milestone i uses task(i + 1).
#include "wire/JsonRecord.h"

#include <array>

class RewardStatus {
public:
    // A fixed underlying type: a stored text may hold any number, and each must be a value.
    enum Status : int { NotComplete = 0, Complete = 1, Collected = 2 };

    Status task1 = NotComplete, task2 = NotComplete, task3 = NotComplete, task4 = NotComplete;
    Status task5 = NotComplete, task6 = NotComplete, task7 = NotComplete, task8 = NotComplete;
    Status task9 = NotComplete, task10 = NotComplete, task11 = NotComplete, task12 = NotComplete;

    BRINDLE_JSON_FIELDS(task1, task2, task3, task4, task5, task6, task7, task8, task9, task10, task11, task12)

    // The twelve states in milestone order, for the panel's copy.
    std::array<Status*, 12> all() {
        return {&task1, &task2, &task3, &task4, &task5, &task6, &task7, &task8, &task9, &task10, &task11, &task12};
    }
    bool operator==(const RewardStatus&) const = default;
};

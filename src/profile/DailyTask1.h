#pragma once
// The day's four tasks: made once a day, restored from the player record the same day, and
// written back into it.
#include "platform/engine/Component.h"
#include "profile/DailyTaskInfo.h"
#include "state/ClassWide.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class DailyTask1 : public engine::Component {
public:
    // The day's tasks by kind, in the order they were added.
    class TaskList {
    public:
        void clear() { entries_.clear(); }
        bool contains(int key) const;
        void add(int key, DailyTaskInfo task); // ignored when the key is present
        DailyTaskInfo* find(int key);
        std::size_t size() const { return entries_.size(); }
        auto begin() { return entries_.begin(); }
        auto end() { return entries_.end(); }
        auto begin() const { return entries_.begin(); }
        auto end() const { return entries_.end(); }

    private:
        std::vector<std::pair<int, DailyTaskInfo>> entries_;
    };

    static inline state::ClassWide<DailyTask1*> instance = nullptr;
    static inline state::ClassWide<TaskList> TodaysTasksDict;                       // the day's tasks
    static inline state::ClassWide<DailyTaskInfo> DailyTask1Data, DailyTask2Data, DailyTask3Data, DailyTask4Data; // while saved or restored

    std::map<int, std::string> DailyTasksDict;  // name template of each kind
    std::int64_t tablePoint = 0;   // table tasks made by this object so far; not stored

    void Awake() override;
    void OnDestroy() override;

    virtual void CheckAndSetDailyTask();   // a new set when the day changed, else the stored one
    void SetTodaysTask();                  // a new day's set
    virtual void saveDailyTask();          // the day's tasks into the record's four texts
    void SaveData() { saveDailyTask(); }
    void loadDailyTask();                  // the day's tasks from the record's four texts
    void checkDailyTask();                 // finished tasks become Complete
};

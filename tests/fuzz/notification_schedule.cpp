// notifications.json as the local notification service reads it at start: a schedule it
// accepts writes out as text that reads back to the same schedule, and taking what is due keeps
// every notification exactly once.
#include "fuzz/FuzzSupport.h"
#include "platform/NotificationSchedule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    auto schedule = platform::NotificationSchedule::FromJson(std::string(fuzz::Text(data, size)));
    if (!schedule) return 0;
    const std::string written = schedule->ToJson();
    const auto again = platform::NotificationSchedule::FromJson(written);
    FUZZ_CHECK(again && again->ToJson() == written);

    const std::size_t total = schedule->scheduled.size() + schedule->displayed.size();
    const auto due = schedule->TakeDue(std::chrono::system_clock::time_point(std::chrono::seconds(1767225600)));
    FUZZ_CHECK(schedule->scheduled.size() + schedule->displayed.size() == total);
    FUZZ_CHECK(due.size() <= schedule->displayed.size());
    for (std::size_t i = 1; i < schedule->scheduled.size(); ++i)
        FUZZ_CHECK(schedule->scheduled[i - 1].notification.fireTime <= schedule->scheduled[i].notification.fireTime);
    // A new notification's id is its own: cancelling it cancels nothing else.
    const std::size_t before = schedule->scheduled.size() + schedule->displayed.size();
    const int id = schedule->Send({"t", "x", "", "", {}}, "c");
    std::size_t sharing = 0;
    for (const auto* list : {&schedule->scheduled, &schedule->displayed})
        for (const auto& n : *list) sharing += n.id == id;
    FUZZ_CHECK(sharing == 1 && schedule->scheduled.size() + schedule->displayed.size() == before + 1);
    return 0;
}

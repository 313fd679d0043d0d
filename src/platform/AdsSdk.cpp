#include "platform/AdsSdk.h"

#include "platform/ServiceSlotDefinitions.h"

#include <utility>

namespace platform {

template class ServiceSlot<AdsSdk>;

void AdsSdk::ExecuteInUpdate(std::function<void()> work) { nextFrame_.push_back(std::move(work)); }

void AdsSdk::poll() {
    // Work handed over while this runs waits for the next frame.
    auto due = std::exchange(nextFrame_, {});
    for (auto& work : due)
        if (work) work();
}

} // namespace platform

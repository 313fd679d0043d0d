#include "platform/AdsSdk.h"

#include "platform/ScriptedAdsSdk.h"
#include "platform/ServiceSlot.h"

#include <utility>

namespace platform {

using AdsSlot = ServiceSlot<AdsSdk, ScriptedAdsSdk>;

AdsSdk& AdsSdk::instance() { return AdsSlot::get(); }
void AdsSdk::setInstance(std::shared_ptr<AdsSdk> sdk) { AdsSlot::set(std::move(sdk)); }
void AdsSdk::reset() { AdsSlot::reset(); }

void AdsSdk::ExecuteInUpdate(std::function<void()> work) { nextFrame_.push_back(std::move(work)); }

void AdsSdk::poll() {
    // Work handed over while this runs waits for the next frame.
    auto due = std::exchange(nextFrame_, {});
    for (auto& work : due)
        if (work) work();
}

} // namespace platform

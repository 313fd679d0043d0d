#pragma once
// The device's advertising service, rewarded videos only. Initialise it once, then create a
// video per unit id. Its callbacks may arrive off the frame; ExecuteInUpdate hands work to the
// main thread at the next frame, where poll() (a frame service) runs it.
#include "platform/ServiceSlot.h"

#include "platform/RewardedVideo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// instance() is the process-wide service, empty until one is installed.
class AdsSdk : public ServiceSlot<AdsSdk> {
public:
    virtual ~AdsSdk() = default;

    virtual void SetPauseAppWhileShowing(bool pause) = 0;               // the application pauses while a video plays
    virtual void Initialize(std::function<void()> onInitialized) = 0;  // the callback comes once it is ready
    virtual std::shared_ptr<RewardedVideo> CreateRewardedVideo(const std::string& unitId) = 0;

    void ExecuteInUpdate(std::function<void()> work);                  // run at the next poll, on the main thread
    virtual void poll();                                                // once per frame: the work handed over

private:
    std::vector<std::function<void()>> nextFrame_;
};

} // namespace platform

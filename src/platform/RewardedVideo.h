#pragma once
// One rewarded video of the advertising service, for one unit id: load it, ask whether it is
// ready, show it. It reports what happens through its events, always on the main thread.
#include "platform/AdRequest.h"
#include "platform/engine/Event.h"

#include <string>

namespace platform {

class RewardedVideo {
public:
    explicit RewardedVideo(std::string unitId) : unitId_(std::move(unitId)) {}
    virtual ~RewardedVideo() = default;
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    virtual void LoadAd(const AdRequest& request) = 0; // OnAdLoaded or OnAdFailedToLoad follows
    virtual bool IsLoaded() const = 0;                  // ready to show; false again once shown
    virtual void Show() = 0;                            // OnAdOpening, or OnAdFailedToShow when not ready

    const std::string& unitId() const { return unitId_; }

    engine::Event<> OnAdLoaded;
    engine::Event<> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdFailedToShow;
    engine::Event<> OnAdClosed;
    engine::Event<> OnUserEarnedReward; // the player watched long enough to be paid

private:
    std::string unitId_;
};

} // namespace platform

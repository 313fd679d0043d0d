#pragma once
// The one talker to the advertising service: keeps one rewarded video loaded, shows it when the
// home screen asks, and pays chips by level when the service says the player earned them.
// Kept across scenes under the start-up scene's root object.
#include "platform/AdRequest.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "state/ClassWide.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class RewardedVideo;
} // namespace platform

class CoreAdmob : public engine::Component {
public:
    static inline state::ClassWide<CoreAdmob*> instance = nullptr;

    static constexpr const char* DefaultUnitId = "brindle-rewarded-video";

    // Scene data
    std::string rewardedVideoUnitId = DefaultUnitId; // the advertising account's unit

    std::shared_ptr<platform::RewardedVideo> rewardedAd; // the current video; replaced by each request

    // Raised for the current video's events; the scene may add listeners.
    engine::Event<> OnAdLoadedEvent;
    engine::Event<> OnAdFailedToLoadEvent;
    engine::Event<> OnAdOpeningEvent;
    engine::Event<> OnAdFailedToShowEvent;
    engine::Event<> OnUserEarnedRewardEvent;
    engine::Event<> OnAdClosedEvent;

    void Awake() override;
    void Start() override;                 // initialises the service; the first request follows a frame later
    void OnDestroy() override;

    void RequestRewardBasedVideo();        // a new video for the unit, its events forwarded, loading
    platform::AdRequest CreateAdRequest() const;
    bool checkRewarded() const;            // the current video is loaded
    void ShowRewardedVideo();              // shows it, or asks for one when none is loaded
    void GiveVideoReward();                // pays the reward and tells the home screen
    static std::int64_t VideoRewardvalue(); // chips by the player's level
    void HandleRewardBasedVideoClosed();   // asks for the next video

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // callbacks outliving the component test it
    bool rewardListening_ = false;
};

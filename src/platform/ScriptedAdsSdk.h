#pragma once
// The advertising service of tests: it records what the game asks and reports an event only
// when the test tells a video to.
#include "platform/AdsSdk.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class ScriptedRewardedVideo : public RewardedVideo {
public:
    using RewardedVideo::RewardedVideo;

    void LoadAd(const AdRequest& request) override {
        ++loadRequests;
        lastRequest = request;
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        ++shows;
        if (!loaded) return OnAdFailedToShow.Invoke();
        loaded = false;
        OnAdOpening.Invoke();
    }

    // What the service would report.
    void ReportLoaded() { loaded = true; OnAdLoaded.Invoke(); }
    void ReportFailedToLoad() { OnAdFailedToLoad.Invoke(); }
    void ReportEarnedReward() { OnUserEarnedReward.Invoke(); }
    void ReportClosed() { OnAdClosed.Invoke(); }
    void WatchToTheEnd() { ReportEarnedReward(); ReportClosed(); }

    int loadRequests = 0;
    int shows = 0;
    bool loaded = false;
    AdRequest lastRequest;
};

class ScriptedAdsSdk : public AdsSdk {
public:
    void SetPauseAppWhileShowing(bool pause) override { pausesApp = pause; }
    void Initialize(std::function<void()> onInitialized) override {
        ++initializations;
        pendingInitialization = std::move(onInitialized);
    }
    std::shared_ptr<RewardedVideo> CreateRewardedVideo(const std::string& unitId) override {
        auto video = std::make_shared<ScriptedRewardedVideo>(unitId);
        videos.push_back(video);
        return video;
    }

    // The service finished initialising: its callback runs now, as the real one's may.
    void CompleteInitialization() {
        if (auto done = std::exchange(pendingInitialization, nullptr)) done();
    }
    ScriptedRewardedVideo* latest() const { return videos.empty() ? nullptr : videos.back().get(); }

    bool pausesApp = false;
    int initializations = 0;
    std::function<void()> pendingInitialization;
    std::vector<std::shared_ptr<ScriptedRewardedVideo>> videos; // every video created, in order
};

} // namespace platform

#pragma once
// The advertising service of a machine without an advertising account: a video loads a moment
// after it is asked for and "plays" as a full-screen overlay with a countdown. Watched to the
// end it pays the reward and closes; closed early with its "closevideo" control it pays
// nothing. Time runs on the engine's real clock, so a virtual run plays it in no time.
#include "platform/AdsSdk.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Element;
class Engine;
class Text;
class Image;
} // namespace engine

namespace platform {

class LocalRewardedVideo;

class LocalAdsSdk : public AdsSdk, public std::enable_shared_from_this<LocalAdsSdk> {
public:
    static constexpr double LoadSeconds = 1.0;  // from the request to a video ready to show
    static constexpr double VideoSeconds = 5.0; // how long the video "plays"
    static constexpr const char* OverlayName = "RewardedVideoOverlay";
    static constexpr const char* CloseControl = "closevideo";

    explicit LocalAdsSdk(engine::Engine& engine);
    ~LocalAdsSdk() override;

    void SetPauseAppWhileShowing(bool pause) override { pauseWhileShowing_ = pause; }
    void Initialize(std::function<void()> onInitialized) override;
    std::shared_ptr<RewardedVideo> CreateRewardedVideo(const std::string& unitId) override;
    void poll() override;

    bool showing() const { return playing_ != nullptr; } // the overlay is on the screen

private:
    friend class LocalRewardedVideo;

    void play(const std::shared_ptr<LocalRewardedVideo>& video); // puts up the overlay
    void finish(bool watched);                                   // takes it down; pays when watched
    void showRemaining();

    engine::Engine& engine_;
    std::vector<std::weak_ptr<LocalRewardedVideo>> videos_; // every video made, so their load time passes
    bool pauseWhileShowing_ = false;
    bool pausedApp_ = false; // this video paused the application, so its end resumes it
    std::shared_ptr<LocalRewardedVideo> playing_;
    double remaining_ = 0;
    std::shared_ptr<engine::Element> overlay_;
    engine::Text* countdown_ = nullptr;
    engine::Image* progress_ = nullptr;
};

} // namespace platform

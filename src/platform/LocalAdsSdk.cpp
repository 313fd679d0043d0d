/*
 * Plays the part of an advertising network with two timers and an overlay of engine elements. poll
 * drives both: it first advances the loading of the videos, then the countdown of the one on
 * screen. A loaded video's Show leads to play, which builds the overlay, and the countdown, the
 * close control or the back key ends it through finish, which raises the closing events. playing_
 * ties this together: it is set from play to finish, keeps the video alive and blocks a second
 * one.
 */
#include "platform/LocalAdsSdk.h"

#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Modal.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"

#include <cmath>
#include <utility>
#include <vector>

namespace platform {

// Goes from idle to loading to loaded, and back to idle once shown. It must be owned by a
// shared_ptr, because Show passes shared_from_this to the SDK.
class LocalRewardedVideo : public RewardedVideo, public std::enable_shared_from_this<LocalRewardedVideo> {
public:
    LocalRewardedVideo(std::string unitId, std::weak_ptr<LocalAdsSdk> sdk) : RewardedVideo(std::move(unitId)), sdk_(std::move(sdk)) {}

    void LoadAd(const AdRequest&) override {
        // A second call while loading or loaded changes nothing, so it cannot restart the timer.
        if (loaded_ || loading_ >= 0) return;
        loading_ = LocalAdsSdk::LoadSeconds;
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        auto sdk = sdk_.lock();
        // Refusal is reported by event, not by return value. A video refused because another is
        // playing stays loaded and can be shown later.
        if (!loaded_ || !sdk || sdk->showing()) {
            OnAdFailedToShow.Invoke();
            return;
        }
        // One load is good for one showing. The flag is cleared before play, whose opening event
        // may already ask for the next load.
        loaded_ = false;
        sdk->play(shared_from_this());
    }

    void advance(double seconds) {
        if (loading_ < 0) return;
        loading_ -= seconds;
        if (loading_ > 0) return;
        // The state is settled before the event, so a listener can call Show straight away.
        loading_ = -1;
        loaded_ = true;
        OnAdLoaded.Invoke();
    }

private:
    std::weak_ptr<LocalAdsSdk> sdk_;
    bool loaded_ = false;
    double loading_ = -1; // seconds until loaded; negative: not loading
};

namespace {

std::shared_ptr<engine::Element> label(engine::Element* parent, const std::string& name, const std::string& text,
                                       engine::Vec3 at, engine::Size size, int fontSize) {
    auto e = engine::Element::Create(name, parent);
    e->localPosition = at;
    e->size = size;
    auto& t = e->AddComponent<engine::Text>(text);
    t.fontSize = fontSize;
    t.color = engine::Color::white();
    return e;
}

} // namespace

LocalAdsSdk::LocalAdsSdk(engine::Engine& engine) : engine_(engine) {}

// The overlay belongs to the engine's tree, which may already be gone: it is left alone here.
LocalAdsSdk::~LocalAdsSdk() = default;

void LocalAdsSdk::Initialize(std::function<void()> onInitialized) {
    engine::Log::Info("advertising: local rewarded videos, no account");
    ExecuteInUpdate(std::move(onInitialized)); // ready at once; the callback comes with the next frame
}

std::shared_ptr<RewardedVideo> LocalAdsSdk::CreateRewardedVideo(const std::string& unitId) {
    // weak_from_this is empty unless a shared_ptr owns the SDK, and then Show on the video would
    // fail.
    auto video = std::make_shared<LocalRewardedVideo>(unitId, weak_from_this());
    // Videos nobody holds any more are dropped here, which keeps the list from growing with dead
    // entries.
    std::erase_if(videos_, [](const auto& v) { return v.expired(); });
    videos_.push_back(video);
    return video;
}

void LocalAdsSdk::poll() {
    AdsSdk::poll();
    const double step = engine_.unscaledDeltaTime();
    // Walks a copy, because an OnAdLoaded listener may create another video, and that changes
    // videos_ during the loop.
    for (const auto& weak : std::vector(videos_))
        if (auto video = weak.lock()) video->advance(step);
    if (!playing_) return;
    remaining_ -= step;
    if (remaining_ <= 0) return finish(true);
    showRemaining();
}

void LocalAdsSdk::play(const std::shared_ptr<LocalRewardedVideo>& video) {
    playing_ = video;
    remaining_ = VideoSeconds;

    // Over everything, in every scene, until it closes; its backdrop takes every press below it.
    overlay_ = engine::Element::Create(OverlayName, &engine_.keptRoot());
    overlay_->localPosition = {960, 540, 0};
    overlay_->size = {1920, 1080};
    overlay_->AddComponent<engine::Image>(nullptr, engine::Color{0.02f, 0.02f, 0.05f, 0.96f}).fillsWindow = true;
    // It holds the screen as a dialog does: nothing below takes a press, and the back key closes it early.
    overlay_->AddComponent<engine::Modal>().onBack = [weak = weak_from_this()] {
        // The overlay can outlive the SDK, hence the weak pointer. The check of playing_ stops a
        // second close in the same frame, when finish would have no video to report on.
        if (auto sdk = weak.lock(); sdk && sdk->playing_) sdk->finish(false);
    };
    label(overlay_.get(), "AdTitle", "Rewarded video", {0, 300, 0}, {1400, 120}, 72);
    label(overlay_.get(), "AdNotice", "Watch to the end to earn your chips", {0, 180, 0}, {1400, 80}, 40);
    auto screen = engine::Element::Create("AdScreen", overlay_.get());
    screen->size = {1200, 60};
    screen->AddComponent<engine::Image>(nullptr, engine::Color{0.2f, 0.2f, 0.25f, 1});
    auto bar = engine::Element::Create("AdProgress", screen.get());
    bar->size = {1200, 60};
    // progress_ and countdown_ point into the overlay's tree without owning anything, so finish
    // clears them along with overlay_.
    progress_ = &bar->AddComponent<engine::Image>(nullptr, engine::Color{0.95f, 0.75f, 0.2f, 1});
    countdown_ = label(overlay_.get(), "AdCountdown", "", {0, -120, 0}, {1400, 80}, 48)->GetComponent<engine::Text>();
    auto close = engine::Element::Create(CloseControl, overlay_.get());
    close->localPosition = {820, 440, 0};
    close->size = {200, 90};
    close->AddComponent<engine::Image>(nullptr, engine::Color{0.75f, 0.15f, 0.15f, 1});
    close->AddComponent<engine::Button>().onClick.AddListener([weak = weak_from_this()] {
        if (auto sdk = weak.lock(); sdk && sdk->playing_) sdk->finish(false); // the overlay goes at the end of this frame
    });
    label(close.get(), "caption", "CLOSE", {0, 0, 0}, {200, 90}, 36);
    showRemaining();

    // An application that was paused beforehand is not marked, so it stays paused after the video
    // ends.
    pausedApp_ = pauseWhileShowing_ && !engine_.applicationPaused();
    if (pausedApp_) engine_.SetApplicationPause(true);
    video->OnAdOpening.Invoke();
}

void LocalAdsSdk::showRemaining() {
    // Rounded up so the text does not reach 0 while time is left: with 4.2 s of 5 remaining it
    // says 5 s, and the bar is filled to 1 - 4.2 / 5 = 0.16.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    if (countdown_) countdown_->text = "Reward in " + std::to_string(seconds) + " s";
    if (progress_) progress_->fillAmount = static_cast<float>(1.0 - remaining_ / VideoSeconds);
}

void LocalAdsSdk::finish(bool watched) {
    // Requires a video to be playing. All state is reset before the events go out, so a listener
    // sees showing() as false and may start another video; the local pointer keeps this one alive
    // meanwhile. The reward comes before the close.
    auto video = std::exchange(playing_, nullptr);
    if (overlay_) engine_.Destroy(std::exchange(overlay_, nullptr));
    countdown_ = nullptr;
    progress_ = nullptr;
    if (std::exchange(pausedApp_, false)) engine_.SetApplicationPause(false);
    if (watched) video->OnUserEarnedReward.Invoke();
    video->OnAdClosed.Invoke();
}

} // namespace platform

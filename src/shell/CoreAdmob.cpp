/*
 * Keeps a current rewarded video and re-raises its events as this component's own, so listeners
 * stay attached while videos are replaced. Start initialises the service and then requests a
 * video; an earned reward travels through OnUserEarnedRewardEvent to GiveVideoReward, which pays,
 * saves and then updates the home screen. Service and video callbacks hold a weak copy of alive_
 * to learn whether the component still exists.
 */
#include "shell/CoreAdmob.h"

#include "platform/AdsSdk.h"
#include "platform/RewardedVideo.h"
#include "profile/LocalPlayer.h"
#include "shell/HomeSceneUIHandler.h"

#include <string>

namespace {

// Raises `outward` when `video` reports `inward`, while `video` is still the component's current one.
void forward(engine::Event<>& inward, engine::Event<>& outward, const CoreAdmob& owner, const platform::RewardedVideo* video,
             const std::weak_ptr<bool>& alive) {
    // The alive test must come first: owner and outward refer into the component and dangle once
    // it is gone. The video pointer is only compared, not followed.
    inward.AddListener([&owner, &outward, video, alive] {
        if (alive.expired() || owner.rewardedAd.get() != video) return;
        outward.Invoke();
    });
}

} // namespace

void CoreAdmob::Awake() { instance = this; }

void CoreAdmob::Start() {
    auto& sdk = platform::AdsSdk::instance();
    sdk.SetPauseAppWhileShowing(true);
    std::weak_ptr<bool> alive = alive_;
    sdk.Initialize([this, alive] {
        platform::AdsSdk::instance().ExecuteInUpdate([this, alive] {
            if (!alive.expired()) RequestRewardBasedVideo();
        });
    });
}

void CoreAdmob::OnDestroy() {
    alive_.reset();
    if (instance == this) instance = nullptr;
}

void CoreAdmob::RequestRewardBasedVideo() {
    // Once this is replaced, forward's comparison drops events still arriving from the previous
    // video.
    rewardedAd = platform::AdsSdk::instance().CreateRewardedVideo(rewardedVideoUnitId);
    if (!rewardedAd) return;
    const std::weak_ptr<bool> alive = alive_;
    platform::RewardedVideo& video = *rewardedAd;
    // Wired before LoadAd, so a result reported at once still reaches the listeners.
    forward(video.OnAdLoaded, OnAdLoadedEvent, *this, &video, alive);
    forward(video.OnAdFailedToLoad, OnAdFailedToLoadEvent, *this, &video, alive);
    forward(video.OnAdOpening, OnAdOpeningEvent, *this, &video, alive);
    forward(video.OnAdFailedToShow, OnAdFailedToShowEvent, *this, &video, alive);
    forward(video.OnAdClosed, OnAdClosedEvent, *this, &video, alive);
    forward(video.OnUserEarnedReward, OnUserEarnedRewardEvent, *this, &video, alive);
    // One listener however many videos were asked for, or the n-th video would pay n times.
    if (!rewardListening_) {
        OnUserEarnedRewardEvent.AddListener([this] { GiveVideoReward(); });
        rewardListening_ = true;
    }
    video.LoadAd(CreateAdRequest());
}

platform::AdRequest CoreAdmob::CreateAdRequest() const { return {}; }

bool CoreAdmob::checkRewarded() const { return rewardedAd && rewardedAd->IsLoaded(); }

// With nothing loaded, this call only starts a load; the video is not shown by itself when it
// arrives.
void CoreAdmob::ShowRewardedVideo() {
    if (checkRewarded()) rewardedAd->Show();
    else RequestRewardBasedVideo();
}

// Level 5 gives 1000, levels 6 and 10 give 2000, level 11 gives 3000.
std::int64_t CoreAdmob::VideoRewardvalue() {
    const auto level = static_cast<std::int32_t>(LocalPlayer::level.get());
    if (level < 6) return 1000;
    if (level <= 10) return 2000;
    return 3000;
}

void CoreAdmob::GiveVideoReward() {
    const std::int64_t amount = VideoRewardvalue();
    LocalPlayer::balance += amount;
    LocalPlayer::MystryOnSceneload = true;
    // Kept at once: waiting for the next save would lose chips the player watched for.
    LocalPlayer::SaveLocalPlayer();
    // Without a home screen the chips are already paid and saved; only the display is skipped.
    if (auto* home = HomeSceneUIHandler::Instance.get()) {
        home->updateUI();
        home->showRewardedPopup(std::to_string(amount));
    }
}

void CoreAdmob::HandleRewardBasedVideoClosed() { RequestRewardBasedVideo(); }


/*
 * Plays the gift as a chain of coroutines that Display starts. One grows the chest while another
 * steps through its frames; the frame routine launches the coins partway and ends by starting the
 * routine that pays, shrinks the chest and hides the panel. showing_ spans the chain and makes
 * Display return early until the chain ends or the component is disabled. The coins are
 * decoration: the amount is drawn and paid after the frames have played, whether or not a coin has
 * arrived.
 */
#include "shell/MysteryGiftAnimation.h"

#include "cards/Random.h"
#include "fx/GeneralFX.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "profile/BonusPayout.h"
#include "profile/BonusTables.h"
#include "shell/BonusHome.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

float length(engine::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

} // namespace

void MysteryGiftAnimation::Start() { engine::Log::Info("$Star()"); }

// Apart from this, the flag is cleared just at the end of the shrinking routine, so a show cut off
// midway would otherwise leave Display refusing to open.
void MysteryGiftAnimation::OnDisable() { showing_ = false; }

const std::array<int, 9>& MysteryGiftAnimation::GetBounsArray() { return BonusTables::SlotBonusRow(BonusTables::CurrentRange()); }

void MysteryGiftAnimation::Display() {
    // A second press while the chest is open would pay a second gift.
    if (showing_) return;
    showing_ = true;
    engine::Log::Info("$DisplayPanel()");
    isActive = true;
    if (Panel) {
        Panel->SetActive(true);
        Panel->SetAsLastSibling();
    }
    element().SetActive(true);
    if (engine::Element* from = BonusHome::MysteryControl() ? BonusHome::MysteryControl() : MystryGiftButton)
        element().SetPosition(from->position());
    if (engine::Element* balance = BonusHome::Balance()) ChipDestination = balance;
    element().localScale = {0, 0, 0};
    MystryGiftSingleFrame = element().GetComponent<engine::Image>();
    if (MystryGiftSingleFrame) MystryGiftSingleFrame->caption.clear();
    StartCoroutine(MystryGiftScalingAnimation());
    StartCoroutine(MystryAnimation());
}

void MysteryGiftAnimation::Hide() {
    engine::Log::Info("$HidePanel()");
    isActive = false;
    if (Panel) Panel->SetActive(false);
}

void MysteryGiftAnimation::showFrame(std::size_t index) {
    if (MystryGiftSingleFrame && index < MystryGift.size()) MystryGiftSingleFrame->sprite = MystryGift[index];
}

engine::Routine MysteryGiftAnimation::MystryGiftScalingAnimation() {
    engine::Log::Info("$MystryGiftScalingAnimation(plus)");
    // The floor keeps a zero or negative rate from looping forever. With the defaults the scale
    // runs 0, 0.08 and so on to 0.96, which is 13 steps of 0.03 s, about 0.4 s in total.
    const float step = std::max(ScalingRate, 0.001f);
    for (float s = 0; s < maxSpriteHeightAndWidth; s += step) {
        element().localScale = {s, s, 0};
        co_await engine::WaitForSeconds{GrowStepSeconds};
    }
}

engine::Routine MysteryGiftAnimation::MystryAnimation() {
    engine::Log::Info("$MystryAnimation()");
    for (std::size_t i = 0; i <= 6 && i < MystryGift.size(); ++i) {
        if (i == 2)
            if (auto* fx = GeneralFX::instance.get()) fx->PlayClip("cheatbox");
        showFrame(i);
        co_await engine::WaitForSeconds{FrameSeconds};
    }
    // Not awaited, so the coins fly while the remaining frames play. With six frames or fewer the
    // loop below shows nothing, but the payout still follows.
    StartCoroutine(MystryGiftChipAnimation());
    co_await engine::WaitForSeconds{0.5};
    for (std::size_t i = 6; i < MystryGift.size(); ++i) {
        showFrame(i);
        co_await engine::WaitForSeconds{FrameSeconds};
    }
    StartCoroutine(mystryGiftScalingAnimation());
}

engine::Routine MysteryGiftAnimation::MystryGiftChipAnimation() {
    engine::Log::Info("$MystryGiftChipAnimation()");
    for (const auto& picture : Coins) {
        auto coin = engine::Element::Create("Coin", element().parent());
        coin->size = coinSize;
        coin->AddComponent<engine::Image>(picture).raycastTarget = false;
        coin->SetPosition(element().position());
        coin->localScale = {0.5f, 0.5f, 0};
        engine().Destroy(coin, CoinLifetime); // removed whether or not it arrives
        // Without a destination the coin's path has zero length, and MoveChip removes it at the
        // end of its first frame.
        const engine::Vec3 to = ChipDestination ? ChipDestination->position() : element().position();
        StartCoroutine(MoveChip(coin, element().position(), to, 0.5f));
        co_await engine::WaitForSeconds{CoinSeconds};
    }
}

engine::Routine MysteryGiftAnimation::MoveChip(std::shared_ptr<engine::Element> chip, engine::Vec3 from, engine::Vec3 to,
                                               float speedFactor) {
    engine::Log::Info("$MoveChip()");
    float t = 0;
    const float speed = 180;
    // The 180 here cancels against speed, so t grows by speedFactor * screen width / path length
    // per second. At factor 0.5 a path as long as the screen is wide takes 2 s, and half that path
    // takes 1 s.
    const float distance = length(to - from) * (180.0f / static_cast<float>(std::max(1, engine().screenWidth())));
    chip->SetPosition(from);
    while (true) {
        co_await engine::EndOfFrame{};
        // Testing the distance here also protects the division by it below. The chip is held by
        // shared_ptr, so it can still be asked whether its timed removal has come first.
        if (chip->destroyed() || distance <= 0 || length(to - chip->position()) <= 1) {
            engine().Destroy(chip);
            co_return;
        }
        chip->SetPosition(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
        t += speedFactor * engine().deltaTime() * (speed / distance);
    }
}

engine::Routine MysteryGiftAnimation::mystryGiftScalingAnimation() {
    engine::Log::Info("$mystryGiftScalingAnimation(minus)");
    co_await engine::WaitForSeconds{0.5};
    engine::Log::Info("$GetBounsArray()");
    const auto& row = GetBounsArray();
    engine::Log::Info(std::to_string(row.size()) + "mystery array lengeth");
    const std::int64_t amount = BonusTables::DrawSlotAmount(row, Custom::Random::instance());
    engine::Log::Info("mytery value" + std::to_string(amount));
    lastAmount_ = amount;
    if (MystryGiftSingleFrame) MystryGiftSingleFrame->caption = "chest opened: " + std::to_string(amount);
    // Paid before the shrinking starts, so an interruption from here on does not lose the gift.
    BonusPayout::PayMysteryGift(amount);
    BonusHome::Toast("You Won " + std::to_string(amount), ToastSeconds, ToastPanel);
    BonusHome::Refresh();
    const float step = std::max(ScalingRate, 0.001f);
    for (float s = maxSpriteHeightAndWidth; s > 0; s -= step) {
        element().localScale = {s, s, 0};
        co_await engine::WaitForSeconds{GrowStepSeconds};
    }
    // The loop's last scale is above zero, about 0.04 with the defaults, so the chest is brought
    // to nothing here.
    element().localScale = {0, 0, 0};
    co_await engine::WaitForSeconds{2};
    showing_ = false;
    Hide();
}

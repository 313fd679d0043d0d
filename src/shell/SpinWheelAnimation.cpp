/*
 * Opens the wheel, spins it to a segment drawn in advance and pays what the pointer marks. Display
 * decides through Allow whether a spin may start, the spin button uses that permission up, and
 * Spin runs as a coroutine that turns, pays and closes. The wheel's angle is the shared state:
 * labels stay fixed to segments, while the caption and the prize are both worked out from the
 * angle.
 */
#include "shell/SpinWheelAnimation.h"

#include "cards/Random.h"
#include "fx/GeneralFX.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "profile/BonusPayout.h"
#include "profile/BonusTables.h"
#include "profile/PlayerTimeStamps.h"
#include "profile/SpinWheelTurns.h"
#include "profile/TimedBonus.h"
#include "shell/BonusHome.h"
#include "shell/PanelAnimator.h"

#include <cmath>
#include <string>

void SpinWheelAnimation::Awake() {
    instance = this;
    writeLabels();
}

// Spin clears the flag itself when it finishes; a coroutine stopped earlier would leave Display
// refusing to open.
void SpinWheelAnimation::OnDisable() { spinning_ = false; }

void SpinWheelAnimation::OnDestroy() {
    if (instance == this) instance = nullptr;
}

const std::array<int, 12>& SpinWheelAnimation::GetSpinWheelBounsArray() { return BonusTables::SpinWheelRow(BonusTables::CurrentRange()); }

void SpinWheelAnimation::writeLabels() {
    const auto& row = GetSpinWheelBounsArray();
    for (std::size_t i = 0; i < SpinWheelText.size(); ++i)
        if (SpinWheelText[i]) SpinWheelText[i]->text = std::to_string(row[i]);
    captionPointer();
}

int SpinWheelAnimation::segmentUnderPointer() const {
    // Evaluated left to right: whole segments turned, then wrapped so the result can index the
    // row. If a segment spans 30 degrees, an angle of 95 gives 95 / 30 = 3.
    return SpinWheelTurns::NormalisedDegrees(element().localEulerZ) / SpinWheelTurns::SegmentDegrees % SpinWheelTurns::Segments;
}

void SpinWheelAnimation::captionPointer() {
    // Which amount the pointer marks is told only by the wheel's turn, so the picture says it.
    auto* wheel = element().GetComponent<engine::Image>();
    if (!wheel) return;
    wheel->caption = "pointer on " + std::to_string(GetSpinWheelBounsArray()[static_cast<std::size_t>(segmentUnderPointer())]);
}

void SpinWheelAnimation::Display() {
    // Opening again mid-spin would allow a second spin of the same day.
    if (spinning_) return;
    isActive = true;
    if (SpinWheelPanel) {
        SpinWheelPanel->SetActive(true);
        SpinWheelPanel->SetAsLastSibling();
        SpinWheelPanel->localScale = engine::Vec3::one();
    }
    // Only a wheel that is due can spin, whatever shows the control that opened it.
    Allow = TimedBonus::IsSpinWheelDue(PlayerTimeStamps::Now());
    if (SpinWheelButtonEnable) SpinWheelButtonEnable->SetActive(Allow);
    // Awake also sets this, but with several wheels the one opened last has to be the current one.
    instance = this;
    if (SpinWheelCancelButton) SpinWheelCancelButton->element().SetActive(true);
    if (idleAnimator) idleAnimator->Play();
    writeLabels();
}

void SpinWheelAnimation::Hide() {
    isActive = false;
    if (SpinWheelPanel) SpinWheelPanel->SetActive(false);
}

void SpinWheelAnimation::HideSpiningWheelPanel() { Hide(); }

void SpinWheelAnimation::PauseAnimation() {
    if (idleAnimator) idleAnimator->Stop();
}

void SpinWheelAnimation::OnSpinButtonClicked() {
    if (SpinWheelCancelButton) SpinWheelCancelButton->element().SetActive(false);
    if (!Allow) return;
    // Cleared before the coroutine starts, so a second press during the spin is turned away.
    Allow = false;
    spinning_ = true;
    StartCoroutine(Spin());
}

void SpinWheelAnimation::CancelSpinWheel() {
    Allow = false;
    if (auto* fx = GeneralFX::instance) fx->PlayClip("buttonclick");
    // With an animator, hiding is left to the closing animation; without one the panel is hidden
    // directly.
    if (animator) animator->Play();
    else Hide();
}

void SpinWheelAnimation::turn(float degrees) {
    // Wraps whole turns away, so 350 plus 30 becomes 20 and the stored angle does not keep
    // growing.
    element().localEulerZ = std::fmod(element().localEulerZ + degrees, 360.0f);
}

engine::Routine SpinWheelAnimation::Spin() {
    Allow = false;
    spinning_ = true;
    PauseAnimation();
    if (auto* wheel = element().GetComponent<engine::Image>()) wheel->caption.clear(); // it names the landing, not the blur
    RandomVal = Custom::Random::Range(SpinWheelTurns::MinTurns, SpinWheelTurns::MaxTurnsExclusive);
    // The prize is drawn, one segment in twelve, and the wheel turns until it stops there.
    const int drawn = Custom::Random::Range(0, SpinWheelTurns::Segments);
    // The extra turns depend on the angle the wheel rests at now, so they must be worked out
    // before the first turn below.
    SpinWheelTurns turns(RandomVal, SpinWheelTurns::ExtraTurnsToLand(element().localEulerZ, RandomVal, drawn));
    while (auto step = turns.Next()) {
        if (auto* fx = GeneralFX::instance) fx->PlayClip(step->clip);
        engine::Log::Info("angle" + std::to_string(step->angle) + " Round" + std::to_string(step->phase));
        turn(static_cast<float>(step->angle));
        // This and TimeInterval mirror the progress of the spin in public fields; the loop itself
        // takes its angle and wait from the step.
        RandomVal = turns.RandomVal();
        TimeInterval = static_cast<float>(step->wait);
        co_await engine::WaitForSeconds{step->wait};
    }
    int degrees = SpinWheelTurns::NormalisedDegrees(element().localEulerZ);
    if (degrees % SpinWheelTurns::SegmentDegrees != 0) {
        turn(SpinWheelTurns::SegmentDegrees);
        degrees = SpinWheelTurns::NormalisedDegrees(element().localEulerZ);
    }
    // The slot is read back from the angle, not taken from drawn, so the payout matches the
    // segment the pointer shows even if the two differ; a difference is logged.
    const int slot = segmentUnderPointer();
    captionPointer();
    engine::Log::Info("Slot No: " + std::to_string(slot));
    if (slot != drawn) engine::Log::Error("the wheel stopped on " + std::to_string(slot) + ", not the drawn " + std::to_string(drawn));

    const std::int64_t amount = GetSpinWheelBounsArray()[static_cast<std::size_t>(slot)];
    lastAmount_ = amount;
    // Paid as soon as the wheel stops, ahead of the one-second pause, so closing during the pause
    // does not lose the prize.
    BonusPayout::PaySpinWheel(amount);
    BonusHome::Toast("You Won " + std::to_string(amount), ToastSeconds, ToastPanel);
    BonusHome::Refresh();
    co_await engine::WaitForSeconds{1};
    if (SpinWheelButtonEnable) SpinWheelButtonEnable->SetActive(false);
    // Held until after the pause, so Display cannot reopen the wheel and renew Allow while the
    // result is still showing.
    spinning_ = false;
    if (animator) animator->Play();
    else Hide();
}

/*
 * Builds the wheel panel and hands its parts to the SpinWheelAnimation that sits on the wheel.
 * Twelve blank labels are placed around the wheel and stored by segment number, so an index there
 * also gives a position on the wheel. The spin and cancel buttons call that component, and two
 * animators serve it: one closes the card, the other pulses the spin control. The panel is
 * switched off once everything is connected.
 */
#include "scenes/home/SpinWheelPanelBuilder.h"

#include "art/SpriteNames.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/home/BonusPanelStyle.h"
#include "shell/PanelAnimator.h"
#include "shell/SpinWheelAnimation.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr float WheelSize = 780;
// 780 x 0.34 = 265.2 from the wheel's centre, well inside its radius of 390.
constexpr float LabelRadius = WheelSize * 0.34f;

} // namespace

SpinWheelAnimation& SpinWheelPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("SpinwheelPanel", &parent);
    auto card = BonusPanelStyle::Backdrop(*host, "SpinWheelCard");
    BonusPanelStyle::Title(*card, "SPIN THE WHEEL");

    auto wheel = SceneKit::Panel(card.get(), "Wheel", {-120, -40, 0}, {WheelSize, WheelSize}, SceneKit::Sprite(art::Wheel, 780, 780));
    wheel->GetComponent<engine::Image>()->raycastTarget = false;
    auto& spin = wheel->AddComponent<SpinWheelAnimation>();
    spin.Panel = host.get();
    spin.SpinWheelPanel = host.get();
    // Segment i sits i x 30 degrees clockwise from twelve o'clock, so a wheel turned
    // counter-clockwise by i x 30 brings it under the pointer.
    for (int i = 0; i < 12; ++i) {
        // Sine gives x and cosine y because the angle runs clockwise from the top. Segment 3 is at
        // 90 degrees, so its label lies at (265.2, 0) with no rotation; segment 9 is at 270, so it
        // lies at (-265.2, 0), also unrotated.
        const float clockwise = static_cast<float>(i) * 30.0f;
        const float rad = clockwise * std::numbers::pi_v<float> / 180.0f;
        auto label = SceneKit::Label(wheel.get(), "Segment" + std::to_string(i), "", {LabelRadius * std::sin(rad), LabelRadius * std::cos(rad), 0},
                                     {210, 56}, 36, BonusPanelStyle::Cream);
        // Along the segment, reading outward on the right half and inward on the left, so no
        // amount stands upside down while the wheel rests.
        label->localEulerZ = clockwise > 180 ? 270 - clockwise : 90 - clockwise;
        auto& text = *label->GetComponent<engine::Text>();
        text.bold = true;
        spin.SpinWheelText[static_cast<std::size_t>(i)] = &text;
    }
    // A child of the card, not of the wheel, so it stays still while the wheel turns. Its centre
    // is at y = -40 + 390 - 10 = 340, just under the wheel's top edge at 350.
    auto pointer = SceneKit::Panel(card.get(), "WheelPointer", {-120, -40 + WheelSize / 2 - 10, 0}, {96, 120}, SceneKit::Sprite(art::WheelPointer, 96, 120));
    pointer->GetComponent<engine::Image>()->raycastTarget = false;

    auto spinControl = engine::Element::Create("SpinWheelButtonEnable", card.get());
    spinControl->localPosition = {640, -120, 0};
    BonusPanelStyle::GoldButton(*spinControl, "spin", "SPIN", {0, 0, 0}, [&spin] { spin.OnSpinButtonClicked(); });
    spin.SpinWheelButtonEnable = spinControl.get();
    auto cancel = BonusPanelStyle::CloseButton(*card, "SpinWheelCancelButton", [&spin] { spin.CancelSpinWheel(); });
    spin.SpinWheelCancelButton = cancel->GetComponent<engine::Button>();

    auto& closing = host->AddComponent<PanelAnimator>();
    closing.clip = PanelAnimator::Clip::Close;
    closing.target = card.get();
    // The panel is hidden from the closing callback, so the card's animation can finish first.
    closing.onClosed = [&spin] { spin.Hide(); };
    spin.animator = &closing;
    // The pulse sits on the element that holds the spin button, apart from the closing animator on
    // the host.
    auto& idle = spinControl->AddComponent<PanelAnimator>();
    idle.clip = PanelAnimator::Clip::Pulse;
    idle.seconds = 1.2f;
    spin.idleAnimator = &idle;

    host->SetActive(false);
    return spin;
}

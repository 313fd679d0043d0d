/*
 * Animates a target's scale with one coroutine at a time: Play stops an earlier run before
 * starting run(), which either shrinks once or pulses until Stop.
 */
#include "shell/PanelAnimator.h"

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

engine::Element& PanelAnimator::scaled() const { return target ? *target : element(); }

void PanelAnimator::Play() {
    Stop();
    playing_ = true;
    routine_ = StartCoroutine(run());
}

void PanelAnimator::Stop() {
    if (routine_) StopCoroutine(routine_);
    routine_ = {};
    playing_ = false;
    scaled().localScale = engine::Vec3::one();
}

engine::Routine PanelAnimator::run() {
    // The floor keeps the divisions below from dividing by zero.
    const float length = std::max(seconds, 0.01f);
    if (clip == Clip::Close) {
        for (float t = 0; t < length; t += engine().deltaTime()) {
            const float s = 1 - t / length;
            scaled().localScale = {s, s, 1};
            co_await engine::NextFrame{};
        }
        scaled().localScale = {0, 0, 1};
        // Cleared before the callback, so onClosed already sees the animator as finished.
        playing_ = false;
        if (onClosed) onClosed();
        // Restored after onClosed, so a panel hidden there has its full size when shown again.
        scaled().localScale = engine::Vec3::one();
        co_return;
    }
    for (double t = 0;; t += engine().deltaTime()) {
        // With seconds at 0.3, the scale peaks at 1.05 after 0.075 s and dips to 0.95 after 0.225
        // s.
        const float s = 1 + 0.05f * static_cast<float>(std::sin(t / length * 2 * std::numbers::pi));
        scaled().localScale = {s, s, 1};
        co_await engine::NextFrame{};
    }
}

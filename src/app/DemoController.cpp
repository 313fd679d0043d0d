/*
 * Counts presses, runs a timed spin and echoes a typed name, writing each result into a text
 * component assigned from outside. A text left null is skipped, so the controller works with part
 * of its labels. The count is read from the stored settings at Awake, updated there on each press,
 * and saved on pause and quit.
 */
#include "app/DemoController.h"

#include "platform/Random.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"

namespace app {

void DemoController::Awake() {
    presses_ = platform::StoredSettings::instance().GetInt(PressesKey, 0);
    showCount();
}

void DemoController::Update() {
    if (engine().input().backPressed() && statusText) statusText->text = "Back key pressed";
}

void DemoController::OnApplicationPause(bool paused) {
    if (paused) platform::StoredSettings::instance().Save();
}

void DemoController::OnApplicationQuit() { platform::StoredSettings::instance().Save(); }

void DemoController::OnPress() {
    ++presses_;
    platform::StoredSettings::instance().SetInt(PressesKey, presses_);
    showCount();
}

void DemoController::OnSpin() {
    if (spinning_) return; // one spin at a time
    StartCoroutine(Spin());
}

void DemoController::OnQuit() { engine().Quit(); }

void DemoController::OnNameEntered(const std::string& name) {
    if (greetingText) greetingText->text = name.empty() ? std::string() : "Hello, " + name + "!";
}

engine::Routine DemoController::Spin() {
    spinning_ = true;
    if (spinText) spinText->text = "Spinning...";
    co_await engine::WaitForSeconds{spinSeconds};
    if (spinText) spinText->text = "Spin result: " + std::to_string(platform::Random::Range(0, 37));
    // Cleared after the wait, so a press during spinSeconds returns early in OnSpin and is
    // dropped, not queued.
    spinning_ = false;
}

void DemoController::showCount() {
    if (counterText) counterText->text = "Presses: " + std::to_string(presses_);
}

} // namespace app

#pragma once
// A headless engine on the virtual clock with one scene: a canvas, a toast panel and a feedback
// service wired with the game's templates and clips; in-memory settings and a recording audio device.
#include "platform/AudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/MemoryStoredSettings.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "scenes/FeedbackTemplates.h"
#include "scenes/SceneKit.h"
#include "fx/GeneralFX.h"
#include "support/SystemReset.h"

#include <gtest/gtest.h>

#include <memory>

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetSystemState();
        platform::StoredSettings::SetInstance(std::make_shared<platform::MemoryStoredSettings>());
        audio = std::make_shared<platform::RecordingAudioDevice>();
        platform::AudioDevice::SetInstance(audio);
        LocalPlayer::isSoundEnabled = true;
        LocalPlayer::isMusicEnabled = true;

        eng = std::make_unique<engine::Engine>();
        eng->RegisterScene("Test", [this](engine::Engine&, engine::Element& root) {
            canvas = SceneKit::Canvas(root, "Canvas").get();
            SceneKit::Panel(canvas, "Background", {0, 0, 0}, {1920, 1080}, nullptr);
            toastPanel = engine::Element::Create("ToastPanel", canvas).get();
            fx = &FeedbackTemplates::AddGeneralFX(*engine::Element::Create("GeneralFX", canvas));
        });
        eng->LoadScene("Test");
        eng->Tick(); // builds the scene
        eng->Tick(); // starts it
        audio->Clear();
    }

    void TearDown() override {
        eng.reset();
        testsupport::ResetSystemState();
    }

    // Presses the first active control of that name, as a front end would, and runs the frame.
    void press(std::string_view name) {
        engine::Element* control = eng->FindByName(name);
        ASSERT_NE(control, nullptr) << "no active control named " << name;
        eng->input().PressControl(*control);
        eng->Tick();
    }

    engine::Element* find(std::string_view name) const { return eng->FindByName(name); }

    std::shared_ptr<platform::RecordingAudioDevice> audio;
    std::unique_ptr<engine::Engine> eng;
    engine::Element* canvas = nullptr;
    engine::Element* toastPanel = nullptr;
    GeneralFX* fx = nullptr;
};

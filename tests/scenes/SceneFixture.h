#pragma once
// The game's real scenes, booted headless on the virtual clock with in-memory settings, a
// recording audio device and a network switch. Registration and session updates go to
// counters the test can hold open.
#include "platform/AudioDevice.h"
#include "platform/HttpClient.h"
#include "platform/engine/Log.h"
#include "platform/MemoryStoredSettings.h"
#include "platform/Reachability.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/StoredSettings.h"
#include "platform/SwitchReachability.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Text.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "profile/PlayerTimeStamps.h"
#include "scenes/BrindleScenes.h"
#include "table/SceneNames.h"
#include "fx/GeneralFX.h"
#include "online/CoreSocket.h"
#include "support/RecordingServices.h"
#include "support/SystemReset.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetSystemState();
        store = std::make_shared<platform::MemoryStoredSettings>();
        platform::StoredSettings::SetInstance(store);
        platform::AudioDevice::SetInstance(std::make_shared<platform::RecordingAudioDevice>());
        network = std::make_shared<platform::SwitchReachability>(true);
        platform::Reachability::SetInstance(network);
        CoreSocket::isConnected = true;
    }

    void TearDown() override {
        eng.reset();
        testsupport::ResetSystemState();
    }

    // A stored player who registered in an earlier run.
    void givenARegisteredPlayer(const std::string& balance = "12345") {
        store->SetString("_serverID", "42");
        store->SetString("_balance", balance);
        store->SetString("_firstTime", "False");
        store->Save();
    }

    // The web client and the daily tasks, counting into the fields below; kept across loads.
    void addRecordingServices() {
        auto services = eng->CreateElement("TestServices");
        eng->DontDestroyOnLoad(*services);
        auto& web = services->AddComponent<testsupport::RecordingWebClient>();
        web.registrations = &registrations;
        web.sessionUpdates = &sessionUpdates;
        web.holdRegistration = &holdRegistration;
        web.registrationGivesId = &registrationGivesId;
        services->AddComponent<testsupport::RecordingDailyTask>().saves = &dailyTaskSaves;
    }

    // Starts the application: a new engine opening the start-up scene, one frame built.
    void startApplication(engine::EngineOptions options = {}) {
        eng = std::make_unique<engine::Engine>(options);
        eng->AddFrameService([] { platform::HttpClient::instance().Poll(); }); // as the application does
        addRecordingServices();
        BrindleScenes::Register(*eng);
        eng->LoadScene(BrindleScenes::StartScene());
        eng->Tick();
    }

    // Ticks until the scene is active or `seconds` of real time have passed; true when reached.
    bool runUntilScene(const std::string& scene, double seconds) {
        const double until = eng->realtimeSinceStartup() + seconds;
        while (eng->activeSceneName() != scene && eng->realtimeSinceStartup() < until) eng->Tick();
        return eng->activeSceneName() == scene;
    }

    // Ticks into the home screen, then one frame more so that its panels are built.
    void enterHome(double seconds = 5) {
        ASSERT_TRUE(runUntilScene(SceneNames::Home, seconds));
        eng->Tick();
    }

    // The top-most pressable control of that name, as the console and the window pick it.
    engine::Element* control(std::string_view name) const {
        engine::Element* found = nullptr;
        const std::function<void(engine::Element&)> walk = [&](engine::Element& e) {
            if (e.name == name)
                if (auto* b = e.GetComponent<engine::Button>(); b && b->pressable()) found = &e;
            for (int i = 0; i < e.childCount(); ++i) walk(*e.child(i));
        };
        for (auto* root : eng->roots()) walk(*root);
        return found;
    }
    void tap(std::string_view name) {
        engine::Element* target = control(name);
        ASSERT_NE(target, nullptr) << "nothing pressable named " << name;
        eng->input().PressControl(*target);
        eng->Tick();
    }

    // The texts of the showing elements of that name in the scene (toasts, dialogs), oldest first.
    std::vector<std::string> messages(std::string_view elementName) const {
        std::vector<std::string> out;
        const std::function<void(engine::Element&)> walk = [&](engine::Element& e) {
            if (e.name == elementName && e.activeInHierarchy() && e.child(0))
                if (auto* t = e.child(0)->GetComponent<engine::Text>()) out.push_back(t->text);
            for (int i = 0; i < e.childCount(); ++i) walk(*e.child(i));
        };
        walk(eng->sceneRoot());
        return out;
    }
    std::vector<std::string> toasts() const { return messages("Toast"); }
    std::string text(std::string_view name) const { return eng->sceneRoot().FindDeep(name)->GetComponent<engine::Text>()->text; }

    void press(std::string_view name) {
        engine::Element* control = eng->FindByName(name);
        ASSERT_NE(control, nullptr) << "no active control named " << name;
        eng->input().PressControl(*control);
        eng->Tick();
    }

    std::string savedText(const std::string& key) const {
        const auto found = store->saved().find(key);
        if (found == store->saved().end()) return "<missing>";
        const auto* text = std::get_if<std::string>(&found->second);
        return text ? *text : "<integer>";
    }

    std::shared_ptr<platform::MemoryStoredSettings> store;
    std::shared_ptr<platform::SwitchReachability> network;
    std::unique_ptr<engine::Engine> eng;
    bool holdRegistration = false;
    bool registrationGivesId = true;
    int registrations = 0;
    int sessionUpdates = 0;
    int dailyTaskSaves = 0;
};

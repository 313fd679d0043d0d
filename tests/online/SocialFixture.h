#pragma once
// A headless home-like scene for the social features: a canvas with a toast panel and the
// feedback service, the web client and the social login kept across loads (as start-up places
// them), a scripted HTTP client and a scripted social network answered every frame.
#include "fx/GeneralFX.h"
#include "online/CoreFaceBook.h"
#include "online/CoreWebAPI.h"
#include "online/WebUrls.h"
#include "platform/AudioDevice.h"
#include "platform/HttpClient.h"
#include "platform/MemoryStoredSettings.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/ScriptedHttpClient.h"
#include "platform/SocialScriptedSdk.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"
#include "profile/LocalPlayer.h"
#include "scenes/FeedbackTemplates.h"
#include "scenes/SceneKit.h"
#include "scenes/SocialLoginTemplate.h"
#include "support/SystemReset.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SocialFixture : public ::testing::Test {
protected:
    static constexpr const char* Base = "http://svc.test/";

    void SetUp() override {
        // The services and player values set below are process-wide, so a test starts from a reset
        // state and TearDown leaves one behind.
        testsupport::ResetSystemState();
        platform::StoredSettings::SetInstance(std::make_shared<platform::MemoryStoredSettings>());
        platform::AudioDevice::SetInstance(std::make_shared<platform::RecordingAudioDevice>());
        http = std::make_shared<platform::ScriptedHttpClient>();
        platform::HttpClient::SetInstance(http);
        social = std::make_shared<platform::SocialScriptedSdk>();
        platform::SocialSdk::SetInstance(social);
        WebUrls::SetBase(Base);
        LocalPlayer::LoadLocalPlayer();
        // Set after the load so that the load cannot replace it. Request addresses in the tests
        // end in this id, as in userleaderboard/1/41.
        LocalPlayer::serverID = "41";

        eng = std::make_unique<engine::Engine>();
        eng->AddFrameService([] {
            platform::HttpClient::instance().Poll();
            platform::SocialSdk::instance().poll();
        });
        eng->RegisterScene("Test", [this](engine::Engine&, engine::Element& root) {
            auto kept = engine::Element::Create("Services", &root);
            web = &kept->AddComponent<CoreWebAPI>();
            facebook = &kept->AddComponent<CoreFaceBook>();
            facebook->loginDialog = SocialLoginTemplate::Dialog();
            canvas = SceneKit::Canvas(root, "Canvas").get();
            engine::Element::Create("ToastPanel", canvas);
            FeedbackTemplates::AddGeneralFX(*engine::Element::Create("GeneralFX", canvas));
            // Called last, when the toast panel and GeneralFX are already under the canvas that a
            // panel is added to.
            if (build) build(*canvas);
        });
    }

    void start() {
        eng->LoadScene("Test");
        eng->Tick();
        eng->Tick();
    }

    void TearDown() override {
        // The engine goes first, so that its elements and frame service are gone before the
        // services they use are reset.
        eng.reset();
        testsupport::ResetSystemState();
    }

    void frames(int n = 3) {
        for (int i = 0; i < n; ++i) eng->Tick();
    }
    // Presses and then runs one frame, so a caller sees the state one tick later. A failed ASSERT
    // leaves this helper but not the calling test.
    void press(std::string_view name) {
        engine::Element* control = eng->FindByName(name);
        ASSERT_NE(control, nullptr) << "no active control named " << name;
        eng->input().PressControl(*control);
        eng->Tick();
    }
    void type(std::string_view field, const std::string& text) {
        engine::Element* e = eng->FindByName(field);
        ASSERT_NE(e, nullptr) << "no field " << field;
        e->GetComponent<engine::InputField>()->SetText(text);
    }
    std::string textOf(std::string_view name) const {
        engine::Element* e = eng->FindByName(name);
        auto* t = e ? e->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Every text shown under the canvas, depth-first, for "was this toast shown".
    bool shows(const std::string& wanted) const {
        // A hidden element ends the walk of its whole branch, and a text counts only when it
        // equals the wanted one in full. The std::function gives the lambda a name by which to
        // call itself.
        std::function<bool(const engine::Element&)> walk = [&](const engine::Element& e) {
            if (!e.activeInHierarchy()) return false;
            if (auto* t = e.GetComponent<engine::Text>(); t && t->text == wanted) return true;
            for (int i = 0; i < e.childCount(); ++i)
                if (walk(*e.child(i))) return true;
            return false;
        };
        for (engine::Element* root : eng->roots())
            if (walk(*root)) return true;
        return false;
    }
    std::vector<std::string> sentTo(const std::string& path) const {
        std::vector<std::string> out;
        // rfind from position 0 is a prefix test, so giftpatch/ also finds giftpatch/7. An entry
        // reads as the method, a space and the full address.
        for (const auto& r : http->sent())
            if (r.url.rfind(std::string(Base) + path, 0) == 0) out.push_back(r.method + " " + r.url);
        return out;
    }

    std::function<void(engine::Element&)> build; // more of the scene, set before start()
    std::shared_ptr<platform::ScriptedHttpClient> http;
    std::shared_ptr<platform::SocialScriptedSdk> social;
    std::unique_ptr<engine::Engine> eng;
    // This and the two component pointers below are owned by the scene tree: null until start has
    // built it, dangling once eng is reset.
    engine::Element* canvas = nullptr;
    CoreWebAPI* web = nullptr;
    CoreFaceBook* facebook = nullptr;
};

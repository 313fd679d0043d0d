#pragma once
// The web client on a fresh engine (virtual clock, frames pumped by the test) talking over real
// loopback HTTP to a BrindleService on a temporary SQLite file. Every log line, the game's and
// the service's, is kept, and no test may leave an account secret in one.
#include "online/CoreWebAPI.h"
#include "online/WebUrls.h"
#include "wire/JsonRecord.h"
#include "wire/SocialLoginAnswer.h"
#include "platform/CurlHttpClient.h"
#include "platform/HttpClient.h"
#include "platform/MemoryStoredSettings.h"
#include "platform/ScriptedHttpClient.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "profile/LocalPlayer.h"
#include "server/service/BrindleService.h"
#include "support/SystemReset.h"

#include <httplib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class WebClientFixture : public ::testing::Test {
protected:
    static constexpr auto Patience = std::chrono::seconds(10); // the bound of every wait

    void SetUp() override {
        testsupport::ResetSystemState();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("brindle-webclient-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);

        server::ServiceOptions options;
        options.databaseUrl = "sqlite://" + (folder / "web.db").string();
        options.passwordCost = server::PasswordCost::Cheapest();
        options.threads = 4;
        // Boards as the database holds them, as the game's own embedded service reads them.
        options.boardLag = std::chrono::milliseconds::zero();
        options.log = [this](std::string_view line) { keep("service: " + std::string(line)); };
        service = std::make_unique<server::BrindleService>(std::move(options));
        service->Start();
        WebUrls::SetBase(service->baseUrl());

        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { keep(std::string(line)); });
        store = std::make_shared<platform::MemoryStoredSettings>();
        platform::StoredSettings::SetInstance(store);
        platform::HttpClient::SetInstance(std::make_shared<platform::CurlHttpClient>());
        startDevice();
    }

    void TearDown() override {
        secretsSeen.insert(LocalPlayer::accountSecret);
        secretsSeen.erase("");
        for (const std::string& line : logLines())
            for (const std::string& secret : secretsSeen) EXPECT_EQ(line.find(secret), std::string::npos) << "a secret in the log: " << line;
        eng.reset();
        platform::HttpClient::Reset(); // closes its kept-alive connections, so the service stops at once
        service.reset();
        testsupport::ResetSystemState();
        std::filesystem::remove_all(folder);
    }

    // A fresh engine with a fresh web client, as a new start of the game (the record as stored).
    void startDevice() {
        eng.reset();
        LocalPlayer::LoadLocalPlayer();
        eng = std::make_unique<engine::Engine>();
        eng->AddFrameService([] { platform::HttpClient::instance().Poll(); });
        web = &eng->CreateElement("CoreWebAPI")->AddComponent<CoreWebAPI>();
    }

    // Another device: nothing stored, a new engine and client.
    void startOtherDevice() {
        remember();
        eng.reset();
        testsupport::ResetClassWideState();
        WebUrls::SetBase(service->baseUrl());
        store = std::make_shared<platform::MemoryStoredSettings>();
        platform::StoredSettings::SetInstance(store);
        startDevice();
    }

    // Runs a routine on the client to its end (bounded); false when it did not end in time.
    bool run(engine::Routine routine) {
        const engine::RoutineHandle handle = web->StartCoroutine(std::move(routine));
        return pumpUntil([&] { return handle.isDone(); });
    }

    bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            platform::HttpClient::instance().waitForActivity(0.005);
            eng->Tick();
        }
        return true;
    }

    // Until no request is in flight and the routines that waited on them have run.
    bool settle() {
        const bool idle = pumpUntil([] { return platform::HttpClient::instance().inFlight() == 0; });
        eng->Tick();
        eng->Tick();
        return idle;
    }

    void registerGuest() {
        ASSERT_TRUE(run(web->RigsterUser()));
        ASSERT_FALSE(LocalPlayer::serverID.empty());
        remember();
    }

    // A login to the stand-in social network (the name is made on first use).
    SocialLoginAnswer socialLogin(const std::string& name) {
        httplib::Client client("127.0.0.1", service->port());
        const auto answer = client.Post("/social/login", wire::ToJson(wire::Json{{"name", name}, {"password", "pass word"}}), "application/json");
        SocialLoginAnswer login;
        EXPECT_TRUE(answer && answer->status == 200 && wire::FromJsonOverwrite(answer->body, login)) << name;
        return login;
    }

    // Logs the current player in and links the social id to the account with a session update.
    SocialLoginAnswer linkSocial(const std::string& name) {
        const SocialLoginAnswer login = socialLogin(name);
        LocalPlayer::facebookID = login.id;
        web->socialToken = login.access_token;
        EXPECT_TRUE(run(web->UpdateUserSeesion()));
        return login;
    }

    // GET on the service with the player's own secret, parsed.
    wire::Json serviceGet(const std::string& path) {
        httplib::Client client("127.0.0.1", service->port());
        const auto answer = client.Get("/" + path, {{"Authorization", "Bearer " + LocalPlayer::accountSecret}});
        if (!answer) return {};
        return wire::Json::parse(answer->body, nullptr, false);
    }

    std::vector<std::string> logLines() {
        std::lock_guard lock(logMutex);
        return log;
    }
    // The service's request lines that begin with `start`. The service logs a request after it
    // answered, so this waits (bounded) for `expected` of them, and a moment longer for extras.
    int serviceLines(const std::string& start, int expected = 1) {
        auto count = [&] {
            int n = 0;
            for (const auto& line : logLines()) n += line.rfind("service: " + start, 0) == 0;
            return n;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (count() < expected && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return count();
    }

    void remember() { secretsSeen.insert(LocalPlayer::accountSecret); }

    std::filesystem::path folder;
    std::unique_ptr<server::BrindleService> service;
    std::shared_ptr<platform::MemoryStoredSettings> store;
    std::unique_ptr<engine::Engine> eng;
    CoreWebAPI* web = nullptr;
    std::set<std::string> secretsSeen;

private:
    void keep(std::string line) {
        std::lock_guard lock(logMutex);
        log.push_back(std::move(line));
    }
    std::mutex logMutex;
    std::vector<std::string> log;
};

#include "app/Application.h"

#include "app/GameWindow.h"
#include "app/LiveOperator.h"
#include "frontends/console/ConsoleFrontEnd.h"
#include "online/CoreWebAPI.h"
#include "online/WebUrls.h"
#include "online/TextToSpeech.h"
#include "platform/AdsSdk.h"
#include "platform/AudioDevice.h"
#include "platform/LocalAdsSdk.h"
#include "platform/LocalNotificationService.h"
#include "platform/NotificationService.h"
#include "platform/CurlHttpClient.h"
#include "platform/HttpClient.h"
#include "platform/LocalDateTime.h"
#include "platform/LocalPurchaseService.h"
#include "frontends/sdl/SdlClipboard.h"
#include "platform/Clipboard.h"
#include "shell/HomeSceneUIHandler.h"
#include "platform/LoggingShareSheet.h"
#include "platform/MemoryStoredSettings.h"
#include "platform/NoClipboard.h"
#include "platform/OpenUrl.h"
#include "platform/PurchaseService.h"
#include "platform/Reachability.h"
#include "platform/RecordingOpenUrl.h"
#include "platform/ShareSheet.h"
#include "platform/SocialSdk.h"
#include "platform/ServiceSlots.h"
#include "platform/SocialServiceSdk.h"
#include "platform/SystemOpenUrl.h"
#include "platform/SystemReachability.h"
#include "platform/engine/Log.h"
#include "cards/Random.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/SqliteStoredSettings.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Engine.h"
#include "scenes/BrindleScenes.h"
#include "server/service/BrindleService.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace app {

Application::Application(Options options) : options_(std::move(options)) {}

void Application::RegisterScenes(engine::Engine& engine) {
    BrindleScenes::Register(engine); // the start-up scene, "HomeScene" and "GameScene"
}

const char* Application::StartScene() { return BrindleScenes::StartScene(); }

int Application::ListNotifications(const std::filesystem::path& dataDir, std::ostream& out) {
    const platform::LocalNotificationService service(dataDir);
    const auto& pending = service.pending();
    if (pending.empty()) out << "no notifications pending\n";
    for (const auto& n : pending)
        out << platform::LocalDateTime::ToText(n.notification.fireTime) << "  " << n.channelId << "  \""
            << n.notification.title << "\"  \"" << n.notification.text << "\"\n";
    return 0;
}

std::filesystem::path Application::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brindle-poker";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "brindle-poker";
}

void Application::installServices(engine::Engine& engine, bool window) {
    engine::Log::SetEnabled(options_.log);

    if (options_.seed) {
        Custom::Random::Seed(*options_.seed);
    } else {
        auto seed = Custom::Random::SeedFromDevice();
        engine::Log::Info("random seed " + std::to_string(seed) + " (replay with --seed)");
    }

    if (auto settings = platform::SqliteStoredSettings::Open(options_.dataDir)) {
        if (options_.stopAtWrite > 0)
            settings->beforeWrite = [left = options_.stopAtWrite]() mutable {
                if (--left > 0) return;
                std::cout.flush();
                std::_Exit(137); // as a kill would: nothing more reaches the file
            };
        platform::StoredSettings::SetInstance(std::move(settings));
    } else {
        std::cerr << "brindle: cannot open " << (options_.dataDir / platform::SqliteStoredSettings::FileName).string()
                  << "; settings will not be kept\n";
        // The game is played all the same, from memory.
        platform::StoredSettings::SetInstance(std::make_shared<platform::MemoryStoredSettings>());
    }
    platform::Reachability::SetInstance(std::make_shared<platform::SystemReachability>(WebUrls::Production));

    platform::HttpClient::SetInstance(std::make_shared<platform::CurlHttpClient>());
    if (options_.fast) {
        // Virtual time waits for the network: a routine waiting on a request sees its answer (or
        // its time-out) before the next frame, however slow the machine.
        engine.AddFrameService([] { platform::HttpClient::instance().pollUntilIdle(FastRequestLimitSeconds); });
    } else {
        engine.AddFrameService([] { platform::HttpClient::instance().Poll(); });
    }

    // The social network is the stand-in under the web service's base address.
    platform::SocialSdk::SetInstance(std::make_shared<platform::SocialServiceSdk>(WebUrls::Production));
    engine.AddFrameService([] { platform::SocialSdk::instance().poll(); });

    // The dealer's voice comes from the web service's speech endpoint (the embedded one's or
    // --web-base's).
    TextToSpeech::serviceAddress = WebUrls::Production;

    platform::AdsSdk::SetInstance(std::make_shared<platform::LocalAdsSdk>(engine));
    engine.AddFrameService([] { platform::AdsSdk::instance().poll(); });
    platform::NotificationService::SetInstance(std::make_shared<platform::LocalNotificationService>(options_.dataDir));
    engine.AddFrameService([&engine] { platform::NotificationService::instance().poll(engine.now()); });

    platform::PurchaseService::SetInstance(std::make_shared<platform::LocalPurchaseService>());
    engine.AddFrameService([] { platform::PurchaseService::instance().Poll(); });
    platform::ShareSheet::SetInstance(std::make_shared<platform::LoggingShareSheet>());
    // The window's invitation goes to SDL's clipboard; the console has none another program reads.
    if (window) platform::Clipboard::SetInstance(std::make_shared<sdl::SdlClipboard>());
    else platform::Clipboard::SetInstance(std::make_shared<platform::NoClipboard>());
    HomeSceneUIHandler::sharedServerAddress = options_.webBase;
    // Addresses open in the browser only where a player sits at a window.
    if (window) platform::OpenUrl::SetInstance(std::make_shared<platform::SystemOpenUrl>());
    else platform::OpenUrl::SetInstance(std::make_shared<platform::RecordingOpenUrl>());

    if (auto endpoint = LiveEndpoint::Parse(options_.live)) LiveOperator::Start(engine, std::move(*endpoint));

    // Without a window nothing plays sound: the recorder stands in and lets time pass for it.
    platform::AudioDevice::SetInstance(std::make_shared<platform::RecordingAudioDevice>());
    engine.AddFrameService([&engine] {
        if (auto* recorder = dynamic_cast<platform::RecordingAudioDevice*>(&platform::AudioDevice::instance()))
            recorder->Advance(engine.unscaledDeltaTime());
    });
}

std::unique_ptr<server::BrindleService> Application::startWebService() {
    if (!options_.webBase.empty()) {
        WebUrls::SetBase(options_.webBase);
        return nullptr;
    }
    server::ServiceOptions service;
    std::error_code ec;
    service.databaseUrl = "sqlite://" + std::filesystem::absolute(options_.dataDir / EmbeddedDatabaseName, ec).lexically_normal().string();
    service.bindAddress = "127.0.0.1";
    service.port = 0;
    service.threads = 4;
    // One device's own service: its board is small, and read as it is for every request.
    service.boardLag = std::chrono::milliseconds::zero();
    service.log = [](std::string_view line) { engine::Log::Info(line); };
    auto embedded = std::make_unique<server::BrindleService>(std::move(service));
    try {
        embedded->Start();
    } catch (const std::exception& e) {
        std::cerr << "brindle: the embedded web service could not start (" << e.what() << "); playing without it\n";
        return nullptr;
    }
    WebUrls::SetBase(embedded->baseUrl());
    return embedded;
}

int Application::run() {
    // The window when asked for, or by default when there is a display; --screenshot draws the
    // frame the console (or a short run) ends on, off-screen.
    const bool window = options_.screenshot.empty() &&
                        (options_.frontEnd == FrontEndKind::Window ||
                         (options_.frontEnd == FrontEndKind::Automatic && GameWindow::available()));

    engine::EngineOptions engineOptions;
    engineOptions.clock = options_.fast ? engine::EngineOptions::Clock::Virtual : engine::EngineOptions::Clock::Real;
    engineOptions.startTime = options_.now;
    engineOptions.applicationVersion = Version;
    // Declared before the engine, so it still answers while the engine finishes; it logs
    // through the game's log, so that is set up first.
    engine::Log::SetEnabled(options_.log);
    const auto webService = startWebService();
    engine::Engine engine(engineOptions);
    installServices(engine, window);
    // A slot left empty would stop the game the first time it is used, somewhere later.
    if (const auto empty = platform::ServiceSlots::Empty(); !empty.empty()) {
        for (const auto& name : empty) std::cerr << "brindle: no service is installed for " << name << "\n";
        return 70;
    }
    RegisterScenes(engine);
    engine.LoadScene(StartScene());
    int status = 0;
    if (window) {
        status = GameWindow::run(engine, options_.dataDir, options_.accelerated);
    } else if (!options_.screenshot.empty() && options_.script.empty()) {
        engine.Advance(0.5); // the first screen, settled
        if (!GameWindow::screenshot(engine, options_.screenshot)) status = 1;
    } else {
        status = runConsole(engine);
        if (!options_.screenshot.empty() && !GameWindow::screenshot(engine, options_.screenshot) && status == 0) status = 1;
    }
    // The session update the quit started (and one waiting behind it) gets a moment to arrive.
    if (auto* web = CoreWebAPI::instance) web->FinishBeforeQuit(CoreWebAPI::QuitGraceSeconds);
    else platform::HttpClient::instance().pollUntilIdle(CoreWebAPI::QuitGraceSeconds);
    // Closes the client's kept-alive connections, so the embedded service stops without waiting.
    platform::HttpClient::Reset();
    platform::StoredSettings::instance().Save();
    platform::AdsSdk::Reset(); // its overlay belongs to this engine
    return status;
}

int Application::runConsole(engine::Engine& engine) {
    console::ConsoleFrontEnd::Options consoleOptions;
    consoleOptions.strict = options_.strict;
    if (!options_.script.empty()) {
        std::ifstream script(options_.script);
        if (!script) {
            std::cerr << "brindle: cannot read the script " << options_.script << "\n";
            return 2;
        }
        console::ConsoleFrontEnd frontEnd(script, std::cout, consoleOptions);
        return engine.Run(frontEnd);
    }
    consoleOptions.liveStandardInput = true;
    console::ConsoleFrontEnd frontEnd(std::cin, std::cout, consoleOptions);
    return engine.Run(frontEnd);
}

} // namespace app

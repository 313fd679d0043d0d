// The dealer's voice against the web service's own speech endpoint, over real HTTP on loopback.
#include "support/Requirement.h"
#include "online/TextToSpeech.h"
#include "platform/AudioDevice.h"
#include "platform/CurlHttpClient.h"
#include "platform/HttpClient.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "profile/LocalPlayer.h"
#include "server/service/BrindleService.h"
#include "server/tts/SpeechSynthesizer.h"
#include "support/SystemReset.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

TEST(SpokenDealer, SpeaksTheResultWithAudioFromTheWebService) {
    // Checked before the folder and the service exist, since the steps below need a synthesizer
    // that can speak.
    BRINDLE_REQUIRE(server::SpeechSynthesizer::Speak("en-us", "ok"), "espeak-ng is not installed here");
    // The process id keeps two runs on one machine out of each other's database.
    const auto folder = std::filesystem::temp_directory_path() / ("brindle-voice-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        server::ServiceOptions options;
        options.databaseUrl = "sqlite://" + (folder / "service.db").string();
        options.log = [](std::string_view) {};
        options.idleTimeout = std::chrono::seconds(1); // the client's kept-alive connection must not hold up the stop
        server::BrindleService service(options);
        service.Start();
        // Spoken once ahead, so the game's request is answered well within its 3 seconds.
        httplib::Client(service.baseUrl().substr(0, service.baseUrl().size() - 1)).Get("/translate_tts?tl=en-US&q=You%20win.");

        platform::HttpClient::SetInstance(std::make_shared<platform::CurlHttpClient>());
        auto audio = std::make_shared<platform::RecordingAudioDevice>();
        platform::AudioDevice::SetInstance(audio);
        LocalPlayer::isSoundEnabled = true;
        // The base address ends in a slash, which is why the warm-up request above cuts its last
        // character before adding a path that starts with one.
        TextToSpeech::serviceAddress = service.baseUrl();

        engine::EngineOptions engineOptions;
        // The answer comes over a real socket and takes real time, so the client's 3 second limit
        // has to run on the same time as the service's work.
        engineOptions.clock = engine::EngineOptions::Clock::Real;
        engine::Engine eng(engineOptions);
        // The HTTP client moves forward by being polled; without this the answer would not reach
        // the waiting coroutine.
        eng.AddFrameService([] { platform::HttpClient::instance().Poll(); });
        auto host = eng.CreateElement("TextToSpeech");
        auto& speech = host->AddComponent<engine::AudioSource>();
        auto& voice = host->AddComponent<TextToSpeech>();
        // One frame for the new components before the coroutine makes use of them.
        eng.Tick();
        voice.StartCoroutine(voice.TexttoSpeech("You win."));
        // At least 1000 x 5 ms = 5 seconds, longer than the 3 second limit, so a voice that stays
        // silent ends in a failed assertion instead of a hang.
        for (int i = 0; i < 1000 && audio->TimesStarted("speech") == 0; ++i) {
            eng.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(audio->TimesStarted("speech"), 1);
        ASSERT_NE(speech.clip, nullptr);
        EXPECT_TRUE(TextToSpeech::LooksLikeMpeg(speech.clip->encoded));
        EXPECT_GT(speech.clip->encoded.size(), 1000u);
    }
    testsupport::ResetSystemState();
    std::filesystem::remove_all(folder);
}

} // namespace

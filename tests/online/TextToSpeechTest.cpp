/*
 * Drives the dealer's voice through scripted HTTP answers and a recording audio device, so no
 * network or sound card is involved. A test sets the delayed answer with answerAfter, starts the
 * coroutine with say and moves the engine's clock with Advance; the frame service polls the
 * scripted client on the way, which is what makes the answer arrive. The outcome is read from the
 * requests sent, the count of "speech" starts and the captured log lines. The answer has to be set
 * before say, because the request leaves as soon as the coroutine starts.
 */
#include "online/TextToSpeech.h"
#include "platform/AudioDevice.h"
#include "platform/HttpClient.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/ScriptedHttpClient.h"
#include "platform/AudioSource.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "support/SystemReset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Passes the client's check for MPEG audio; the length, 4 + 400 = 404 bytes, is what the clip's
// size is compared with later.
const std::string Mpeg = std::string("\xFF\xFB\x90\x64", 4) + std::string(400, '\0');

class TextToSpeechTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sound switch, log switch, service address and the installed clients are shared by the
        // whole process, so what an earlier test left must go before new values are set.
        testsupport::ResetSystemState();
        http = std::make_shared<platform::ScriptedHttpClient>();
        platform::HttpClient::SetInstance(http);
        audio = std::make_shared<platform::RecordingAudioDevice>();
        platform::AudioDevice::SetInstance(audio);
        LocalPlayer::isSoundEnabled = true;
        GameVar::IsLogActive = true;
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
        TextToSpeech::serviceAddress = "http://127.0.0.1:9/";

        eng = std::make_unique<engine::Engine>();
        eng->AddFrameService([this] { http->Poll(); });
        eng->RegisterScene("Table", [this](engine::Engine&, engine::Element& root) {
            auto e = engine::Element::Create("TextToSpeech", &root);
            // The source is added before the voice on the same element; SetUp ends by checking
            // that the voice has found one.
            e->AddComponent<platform::AudioSource>();
            voice = &e->AddComponent<TextToSpeech>();
        });
        eng->LoadScene("Table");
        // The scene builder is what fills in voice, so the frames must run before the pointer is
        // used.
        eng->Tick();
        eng->Tick();
        ASSERT_EQ(TextToSpeech::instance, voice);
        ASSERT_NE(voice->speech, nullptr);
    }
    void TearDown() override {
        // The engine goes first, while the HTTP client, the audio device and the log sink its
        // components may use are still in place.
        eng.reset();
        testsupport::ResetSystemState();
    }

    void say(const std::string& sentence) { voice->StartCoroutine(voice->TexttoSpeech(sentence)); }
    void answerAfter(double seconds, platform::ScriptedHttpClient::Answer answer = platform::ScriptedHttpClient::Answer::Ok(Mpeg)) {
        // Counts 60 polls to a virtual second, one poll a frame: 2.9 s gives 174 polls, 3.2 s
        // gives 192.
        answer.afterPolls = static_cast<int>(seconds * 60);
        // The answer is captured by value, so the responder stays usable after this call returns
        // and gives the same answer to later requests until it is replaced.
        http->SetResponder([answer](const platform::HttpRequest&) { return answer; });
    }
    int spoken() const { return audio->TimesStarted("speech"); }

    std::shared_ptr<platform::ScriptedHttpClient> http;
    std::shared_ptr<platform::RecordingAudioDevice> audio;
    std::unique_ptr<engine::Engine> eng;
    TextToSpeech* voice = nullptr;
    std::vector<std::string> logged;
};

TEST_F(TextToSpeechTest, AsksInThePlayersLanguageWithTheSentenceEscaped) {
    // Index 5 lies past the known languages and -1 before them; both must fall back to en-US
    // rather than read outside a table.
    const struct { int index; const char* tag; } cases[] = {{0, "en-US"}, {1, "vi-VN"}, {2, "id-ID"}, {5, "en-US"}, {-1, "en-US"}};
    for (const auto& c : cases) {
        LocalPlayer::Languageindex = c.index;
        say("It's a push.");
    }
    // No frame has run since the loop, so a request must leave within the call that starts it,
    // with the language set at that moment.
    ASSERT_EQ(http->sent().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(http->sent()[i].url,
                  std::string("http://127.0.0.1:9/translate_tts?ie=UTF-8&tl=") + cases[i].tag + "&client=tw-ob&q=It%27s%20a%20push.")
            << "index " << cases[i].index;
        EXPECT_EQ(http->sent()[i].expect, platform::HttpRequest::Expect::Audio);
    }
    // A letter outside ASCII is escaped byte by byte: Ç is two bytes in UTF-8 and becomes %C3%87.
    EXPECT_EQ(TextToSpeech::RequestAddress("http://h:1", "en-US", "Ça va"), "http://h:1/translate_tts?ie=UTF-8&tl=en-US&client=tw-ob&q=%C3%87a%20va");
}

TEST_F(TextToSpeechTest, SoundOffOrNoServiceMakesNoRequest) {
    LocalPlayer::isSoundEnabled = false;
    say("You win.");
    // Sound is back on, so the second sentence can be held back by the empty address alone.
    LocalPlayer::isSoundEnabled = true;
    TextToSpeech::serviceAddress.clear();
    say("You win.");
    // A second of frames gives a delayed request the chance to show itself.
    eng->Advance(1);
    EXPECT_TRUE(http->sent().empty());
}

TEST_F(TextToSpeechTest, AnAnswerWithinThreeSecondsPlaysAndALaterOneDoesNot) {
    answerAfter(2.9);
    say("You win.");
    // 3.5 s is 210 frames, enough for the answer at 174 and, below, for the one at 192, which
    // falls after the limit of 3 s or 180 frames.
    eng->Advance(3.5);
    EXPECT_EQ(spoken(), 1);

    answerAfter(3.2);
    say("You lose.");
    eng->Advance(3.5);
    EXPECT_EQ(spoken(), 1);
    ASSERT_NE(voice->speech->clip, nullptr); // the late clip replaced the last, unplayed
    EXPECT_EQ(voice->speech->clip->encoded.size(), Mpeg.size());
}

TEST_F(TextToSpeechTest, FailuresPlayNothingAndAreLoggedOnlyWhileTheLogSwitchIsOn) {
    using Answer = platform::ScriptedHttpClient::Answer;
    // One case for each way to fail: no answer at all, an error status, and a 200 whose body is
    // not audio. The first has its own wording in the log.
    const struct { Answer answer; const char* line; } cases[] = {
        {Answer::NetworkError("refused"), "Text to speech response failed : refused"},
        {Answer::Status(500, R"({"error":"the service failed"})"), "Exception in text to speech :HTTP status 500"},
        {Answer::Ok("<html>not audio</html>"), "Exception in text to speech :the answer is not MPEG audio"},
    };
    for (const auto& c : cases) {
        logged.clear();
        answerAfter(0.1, c.answer);
        say("You win.");
        eng->Advance(0.5);
        // Compares the whole log, so a second line about the same failure would fail the test too.
        EXPECT_EQ(logged, std::vector<std::string>{c.line});

        GameVar::IsLogActive = false;
        logged.clear();
        // The responder is still the one set above, so the same failure happens again and the
        // switch is the one difference.
        say("You win.");
        eng->Advance(0.5);
        EXPECT_TRUE(logged.empty());
        GameVar::IsLogActive = true;
    }
    // Covers six failed requests, two for each case.
    EXPECT_EQ(spoken(), 0);
}

TEST_F(TextToSpeechTest, StopAudioSilencesTheVoiceAndDropsTheSentenceOnItsWay) {
    answerAfter(0.1);
    say("You win.");
    eng->Advance(0.5);
    ASSERT_TRUE(voice->speech->isPlaying());
    // The second answer needs 60 polls, so it is still on its way when StopAudio is called.
    answerAfter(1);
    say("You lose.");
    voice->StopAudio();
    EXPECT_FALSE(voice->speech->isPlaying());
    // Runs well past the arrival of the second answer; a coroutine that had survived the stop
    // would raise the count to 2.
    eng->Advance(2);
    EXPECT_EQ(spoken(), 1);
}

} // namespace

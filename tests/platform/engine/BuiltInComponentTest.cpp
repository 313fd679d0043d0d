#include "EngineFixture.h"

#include "platform/AudioDevice.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/WebRequest.h"
#include "platform/AudioSource.h"
#include "platform/engine/Routine.h"

using namespace engine;
using enginetest::EngineTest;

TEST_F(EngineTest, AudioSourcesPlayOnPlayersOfTheirOwnAndFallSilentWhenDeactivated) {
    auto recorder = std::make_shared<platform::RecordingAudioDevice>();
    platform::AudioDevice::SetInstance(recorder);
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = "music";
    auto a = make("a");
    auto b = make("b");
    auto& music = a->AddComponent<platform::AudioSource>();
    auto& fx = b->AddComponent<platform::AudioSource>();
    EXPECT_NE(music.playerId(), fx.playerId());
    music.clip = clip;
    music.loop = true;
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(recorder->CurrentClip(music.playerId()), "music");
    music.mute = true;
    engine.Tick();
    EXPECT_TRUE(recorder->IsMuted(music.playerId()));
    a->SetActive(false);
    EXPECT_FALSE(music.isPlaying());
    platform::AudioDevice::Reset();
}

TEST_F(EngineTest, ARoutineAwaitingAWebRequestResumesInTheFrameAfterItIsDone) {
    struct Host : Component {};
    auto e = make("host");
    auto& host = e->AddComponent<Host>();
    auto request = std::make_shared<platform::WebRequest>(platform::HttpRequest::Get("http://127.0.0.1:1/"));
    std::string answer;
    // The lambda must stay a named variable: the routine reaches `request` and `answer` through
    // the closure, which has to outlive every suspension.
    auto body = [&]() -> Routine {
        co_await request;
        answer = request->text();
    };
    host.StartCoroutine(body());
    ticks(3);
    EXPECT_TRUE(answer.empty());
    // Completes the request directly, so no server is needed at the address above. The three ticks
    // before it showed that the routine stays suspended until then.
    request->Complete(200, "hello");
    engine.Tick();
    EXPECT_EQ(answer, "hello");
}

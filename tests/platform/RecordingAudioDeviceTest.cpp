// The recorder that stands in for the sound device in tests and in the console.
#include "platform/AudioDevice.h"
#include "platform/RecordingAudioDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform {
namespace {

std::shared_ptr<const AudioClip> clip(const char* name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 1000;
    c->channels = 2;
    // Samples count every channel, so the total is seconds times rate times channels: 0.5 s gives
    // 1000 values, which play for 0.5 s at 1000 frames a second in stereo.
    c->samples.assign(static_cast<std::size_t>(seconds * 1000 * 2), 0);
    return c;
}

using Kind = RecordingAudioDevice::Event::Kind;

TEST(RecordingAudioDevice, RecordsPlaysLoopsAndStopsPerPlayerAndClip) {
    RecordingAudioDevice device;
    device.Play("music", clip("homebg", 30), true);
    device.Play("fx", clip("buttonclick", 0.1), false);
    // A second Play on the same player replaces its clip, so CurrentClip gives "chip", while both
    // starts stay in the record.
    device.Play("fx", clip("chip", 0.2), false);
    device.Stop("music");
    // Nothing was played on this player, yet the stop is recorded, with an empty clip name.
    device.Stop("voice");

    ASSERT_EQ(device.events().size(), 5u);
    EXPECT_EQ(device.events()[0].kind, Kind::Loop);
    EXPECT_EQ(device.events()[3].kind, Kind::Stop);
    EXPECT_EQ(device.events()[3].clip, "homebg");
    EXPECT_EQ(device.events()[4].clip, "");
    const auto fx = device.events("fx");
    ASSERT_EQ(fx.size(), 2u);
    EXPECT_EQ(fx[1].clip, "chip");
    EXPECT_EQ(device.TimesStarted("buttonclick"), 1);
    EXPECT_EQ(device.CurrentClip("fx"), "chip");
    EXPECT_FALSE(device.IsPlaying("music"));
}

TEST(RecordingAudioDevice, AClipPlayedOnceEndsAfterItsLengthAndALoopDoesNot) {
    RecordingAudioDevice device;
    device.Play("music", clip("homebg", 1), true);
    device.Play("fx", clip("win", 0.5), false);
    auto voice = std::make_shared<AudioClip>();
    voice->name = "tts";
    // Only encoded bytes are set, without samples, so the recorder has no length to count down.
    voice->encoded = {0xFF, 0xFB};
    device.Play("voice", voice, false);
    device.Advance(0.25);
    EXPECT_TRUE(device.IsPlaying("fx"));
    EXPECT_FALSE(device.IsPlaying("voice")) << "a clip of unknown length ends at the first step";
    // The two steps add up to exactly 0.5 s, so a clip ends on reaching its length, not only after
    // passing it.
    device.Advance(0.25);
    EXPECT_FALSE(device.IsPlaying("fx"));
    device.Advance(100);
    EXPECT_TRUE(device.IsPlaying("music"));
}

TEST(RecordingAudioDevice, AMutedPlayerStillPlays) {
    RecordingAudioDevice device;
    // Muting comes before the player's first Play and has to survive it; the mark belongs to one
    // player and leaves the others alone.
    device.SetMuted("music", true);
    device.Play("music", clip("homebg", 1), true);
    EXPECT_TRUE(device.IsMuted("music"));
    EXPECT_TRUE(device.IsPlaying("music"));
    EXPECT_FALSE(device.IsMuted("fx"));
}

TEST(AudioDeviceInstance, EachTestStartsOnAFreshRecorderAndResetEmptiesTheSlot) {
    AudioDevice::instance().Play("fx", clip("buttonclick", 0.1), false);
    auto* recorder = dynamic_cast<RecordingAudioDevice*>(&AudioDevice::instance());
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->TimesStarted("buttonclick"), 1);
    // The recorder pointer refers to the object in the slot, so it is not used after this call.
    AudioDevice::Reset();
    EXPECT_FALSE(AudioDevice::filled());
    EXPECT_THROW(AudioDevice::instance(), MissingService);
}

} // namespace
} // namespace platform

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
    c->samples.assign(static_cast<std::size_t>(seconds * 1000 * 2), 0);
    return c;
}

using Kind = RecordingAudioDevice::Event::Kind;

TEST(RecordingAudioDevice, RecordsPlaysLoopsAndStopsPerPlayerAndClip) {
    RecordingAudioDevice device;
    device.play("music", clip("homebg", 30), true);
    device.play("fx", clip("buttonclick", 0.1), false);
    device.play("fx", clip("chip", 0.2), false);
    device.stop("music");
    device.stop("voice");

    ASSERT_EQ(device.events().size(), 5u);
    EXPECT_EQ(device.events()[0].kind, Kind::Loop);
    EXPECT_EQ(device.events()[3].kind, Kind::Stop);
    EXPECT_EQ(device.events()[3].clip, "homebg");
    EXPECT_EQ(device.events()[4].clip, "");
    const auto fx = device.events("fx");
    ASSERT_EQ(fx.size(), 2u);
    EXPECT_EQ(fx[1].clip, "chip");
    EXPECT_EQ(device.timesStarted("buttonclick"), 1);
    EXPECT_EQ(device.currentClip("fx"), "chip");
    EXPECT_FALSE(device.isPlaying("music"));
}

TEST(RecordingAudioDevice, AClipPlayedOnceEndsAfterItsLengthAndALoopDoesNot) {
    RecordingAudioDevice device;
    device.play("music", clip("homebg", 1), true);
    device.play("fx", clip("win", 0.5), false);
    auto voice = std::make_shared<AudioClip>();
    voice->name = "tts";
    voice->encoded = {0xFF, 0xFB};
    device.play("voice", voice, false);
    device.advance(0.25);
    EXPECT_TRUE(device.isPlaying("fx"));
    EXPECT_FALSE(device.isPlaying("voice")) << "a clip of unknown length ends at the first step";
    device.advance(0.25);
    EXPECT_FALSE(device.isPlaying("fx"));
    device.advance(100);
    EXPECT_TRUE(device.isPlaying("music"));
}

TEST(RecordingAudioDevice, AMutedPlayerStillPlays) {
    RecordingAudioDevice device;
    device.setMuted("music", true);
    device.play("music", clip("homebg", 1), true);
    EXPECT_TRUE(device.isMuted("music"));
    EXPECT_TRUE(device.isPlaying("music"));
    EXPECT_FALSE(device.isMuted("fx"));
}

TEST(AudioDeviceInstance, AFreshProcessRecordsAndResetForgets) {
    AudioDevice::reset();
    AudioDevice::instance().play("fx", clip("buttonclick", 0.1), false);
    auto* recorder = dynamic_cast<RecordingAudioDevice*>(&AudioDevice::instance());
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->timesStarted("buttonclick"), 1);
    AudioDevice::reset();
    EXPECT_FALSE(AudioDevice::instance().isPlaying("fx"));
}

} // namespace
} // namespace platform

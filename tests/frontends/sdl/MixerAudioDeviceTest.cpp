#include "art/SoundBank.h"
#include "frontends/sdl/MixerAudioDevice.h"
#include "SdlTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(MixerAudioDevice, eachPlayerPlaysOnItsOwnChannelAndStopsOnItsOwn) {
    sdltest::useDummyDrivers();
    auto device = sdl::MixerAudioDevice::Open();
    if (!device) GTEST_SKIP() << "no audio driver here";
    auto music = art::SoundBank::Find("lobby_sound2");
    auto click = art::SoundBank::Find("buttonclick");
    device->play("music", music, true);
    device->play("fx", click, false);
    EXPECT_NE(device->channelOf("music"), device->channelOf("fx"));
    EXPECT_TRUE(device->isPlaying("music"));
    device->stop("fx");
    EXPECT_FALSE(device->isPlaying("fx"));
    EXPECT_TRUE(device->isPlaying("music"));
    device->setMuted("music", true);
    EXPECT_TRUE(device->isMuted("music"));
    EXPECT_TRUE(device->isPlaying("music")); // muted keeps playing silently
    device->play("fx", click, false);
    device->play("fx", click, false);        // the same clip again: one chunk
    EXPECT_EQ(device->chunkCount(), 2u);
    device->stop("music");
    EXPECT_FALSE(device->isPlaying("music"));
    EXPECT_FALSE(device->isPlaying("never used"));
}

TEST(MixerAudioDevice, anUndecodableDownloadPlaysNothingAndBreaksNothing) {
    sdltest::useDummyDrivers();
    auto device = sdl::MixerAudioDevice::Open();
    if (!device) GTEST_SKIP() << "no audio driver here";
    auto voice = std::make_shared<platform::AudioClip>();
    voice->name = "speech";
    voice->encoded = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'm', 'p', '3'};
    device->play("voice", voice, false);
    EXPECT_FALSE(device->isPlaying("voice"));
}

} // namespace

/*
 * Plays synthesized and encoded clips through the mixer device, where each player is known by a
 * name and can be stopped or muted alone. The encoded input is made on the spot with LAME, so no
 * sound file is needed. A test is skipped when the device cannot be opened.
 */
#include "art/SoundBank.h"
#include "frontends/sdl/MixerAudioDevice.h"
#include "SdlTestEnvironment.h"

#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Half a second of a 440 Hz tone, encoded as the speech service encodes its sentences.
std::vector<std::uint8_t> mpegTone() {
    // 11025 samples at 22050 Hz last half a second.
    std::vector<short> pcm(11025);
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<short>(8000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / 22050));
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, 22050);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 48);
    lame_init_params(lame);
    // Roomy enough for the encoded data and the flush together: 11025 x 2 + 7200 = 29250 bytes,
    // above LAME's worst case for this many samples.
    std::vector<std::uint8_t> out(pcm.size() * 2 + 7200);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(), static_cast<int>(out.size()));
    // The encoder holds back samples until flushed. The rest is written after the first n bytes,
    // with the capacity reduced to match.
    n += lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    lame_close(lame);
    // Cuts the buffer to the bytes really written, so no padding is handed to the decoder.
    out.resize(static_cast<std::size_t>(n));
    return out;
}

TEST(MixerAudioDevice, eachPlayerPlaysOnItsOwnChannelAndStopsOnItsOwn) {
    sdltest::useDummyDrivers();
    auto device = sdl::MixerAudioDevice::Open();
    if (!device) GTEST_SKIP() << "no audio driver here";
    // A clip of at least ten seconds, and looped, so it cannot run out while the checks are made.
    auto music = art::SoundBank::Find("lobby_sound2");
    auto click = art::SoundBank::Find("buttonclick");
    device->Play("music", music, true);
    device->Play("fx", click, false);
    EXPECT_NE(device->channelOf("music"), device->channelOf("fx"));
    EXPECT_TRUE(device->IsPlaying("music"));
    device->Stop("fx");
    EXPECT_FALSE(device->IsPlaying("fx"));
    EXPECT_TRUE(device->IsPlaying("music"));
    device->SetMuted("music", true);
    EXPECT_TRUE(device->IsMuted("music"));
    EXPECT_TRUE(device->IsPlaying("music")); // muted keeps playing silently
    device->Play("fx", click, false);
    device->Play("fx", click, false);        // the same clip again: one chunk
    // The click was played three times and the music once, yet there is one chunk for each clip.
    EXPECT_EQ(device->chunkCount(), 2u);
    device->Stop("music");
    EXPECT_FALSE(device->IsPlaying("music"));
    // Asking about a player that was never used answers false and needs no setup.
    EXPECT_FALSE(device->IsPlaying("never used"));
}

TEST(MixerAudioDevice, anUndecodableDownloadPlaysNothingAndBreaksNothing) {
    sdltest::useDummyDrivers();
    auto device = sdl::MixerAudioDevice::Open();
    if (!device) GTEST_SKIP() << "no audio driver here";
    auto voice = std::make_shared<platform::AudioClip>();
    voice->name = "speech";
    voice->encoded = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'm', 'p', '3'};
    // Play reports no error to the caller; the failed decoding shows only in the player not
    // playing.
    device->Play("voice", voice, false);
    EXPECT_FALSE(device->IsPlaying("voice"));
}

TEST(MixerAudioDevice, aDownloadedMpegVoicePlays) {
    sdltest::useDummyDrivers();
    auto device = sdl::MixerAudioDevice::Open();
    if (!device) GTEST_SKIP() << "no audio driver here";
    auto voice = std::make_shared<platform::AudioClip>();
    voice->name = "speech";
    voice->encoded = mpegTone();
    // This clip is given encoded bytes and no samples, so playing it depends on the device
    // decoding them.
    device->Play("voice", voice, false);
    EXPECT_TRUE(device->IsPlaying("voice"));
    device->Stop("voice");
    EXPECT_FALSE(device->IsPlaying("voice"));
}

} // namespace

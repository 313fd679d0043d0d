/*
 * Plays clips through SDL_mixer for players known by name. Play looks the player up, stops what it
 * had, turns the clip into a cached chunk or music object and starts it on the player's channel or
 * on the music stream. Channels are one per player, but the music stream is single, so
 * musicPlayer_ records its owner for Stop and IsPlaying. Cached entries watch their clips through
 * weak pointers, and playing a clip first frees entries whose clips are gone.
 */
#include "frontends/sdl/MixerAudioDevice.h"

#include "frontends/sdl/SdlRuntime.h"
#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <vector>

namespace sdl {
namespace {

// Least significant byte first, as WAV requires: 0x12345678 goes out as 78 56 34 12.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The clip as a WAV file in memory, which the mixer converts to its own format.
std::vector<std::uint8_t> wavOf(const platform::AudioClip& clip) {
    // Two bytes a sample: 1000 samples give data = 2000, a RIFF size field of 2036 and 2044 bytes
    // in all. A missing channel count becomes mono, a missing rate 44100 Hz.
    const std::uint32_t data = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(clip.channels > 0 ? clip.channels : 1);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate > 0 ? clip.sampleRate : 44100);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 36 + data);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, data);
    for (std::int16_t s : clip.samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

} // namespace

MixerAudioDevice::MixerAudioDevice(Key, std::unique_ptr<SdlRuntime> runtime) : runtime_(std::move(runtime)) {}

std::shared_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
    auto runtime = std::make_unique<SdlRuntime>(SdlRuntime::Audio);
    if (!runtime->audio()) return nullptr;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::Log::Warning(std::string("no sound: ") + Mix_GetError());
        Mix_Quit();
        return nullptr;
    }
    auto device = std::make_shared<MixerAudioDevice>(Key{}, std::move(runtime));
    device->channels_ = Mix_AllocateChannels(16);
    return device;
}

// Playback stops before any chunk is freed, and the chunks go before the mixer closes. runtime_ is
// destroyed after this body, so it outlasts the mixer.
MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, c] : chunks_) release(c);
    Mix_CloseAudio();
    Mix_Quit();
}

// Music reads through reader, which reads from bytes, so they go in that order. The entry ends
// blank, so releasing it again does nothing.
void MixerAudioDevice::release(Chunk& c) {
    if (c.chunk) Mix_FreeChunk(c.chunk);
    if (c.music) Mix_FreeMusic(c.music);
    if (c.reader) SDL_RWclose(c.reader);
    c = Chunk{};
}

// The key is the clip's address, which a later clip may reuse, so a hit counts only if the weak
// pointer still leads to this clip. A clip that fails to load is cached too, with neither chunk
// nor music: it warns once and Play starts nothing.
MixerAudioDevice::Chunk* MixerAudioDevice::chunkFor(const std::shared_ptr<const platform::AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && it->second.clip.lock() == clip) return &it->second;
    if (it != chunks_.end()) { // a new clip where an old one lived
        release(it->second);
        chunks_.erase(it);
    }
    Chunk c;
    c.clip = clip;
    // The readers are closed here, not by the mixer, which leaves them open when a load fails.
    auto chunkOf = [](const void* bytes, std::size_t size) {
        // SDL_RWFromConstMem does not copy, but the chunk is fully decoded on return, so the bytes
        // may go away afterwards.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        return chunk;
    };
    if (!clip->samples.empty()) {
        const auto wav = wavOf(*clip);
        c.chunk = chunkOf(wav.data(), wav.size());
    } else if (!clip->encoded.empty()) {
        c.chunk = chunkOf(clip->encoded.data(), clip->encoded.size());
        if (!c.chunk) { // a stream the mixer only plays as music; it reads from its own copy
            c.bytes.assign(clip->encoded.begin(), clip->encoded.end());
            c.reader = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
            c.music = c.reader ? Mix_LoadMUS_RW(c.reader, 0) : nullptr;
            if (!c.music && c.reader) {
                SDL_RWclose(c.reader);
                c.reader = nullptr;
            }
        }
    }
    if (!c.chunk && !c.music) engine::Log::Warning("the clip \"" + clip->name + "\" cannot be played: " + Mix_GetError());
    return &(chunks_[clip.get()] = std::move(c));
}

void MixerAudioDevice::dropUnused() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        bool playing = false;
        for (auto& [name, p] : players_)
            if (p.clip.get() == it->first) playing = true;
        if (playing) {
            ++it;
            continue;
        }
        release(it->second);
        it = chunks_.erase(it);
    }
}

MixerAudioDevice::Player& MixerAudioDevice::playerFor(std::string_view player) {
    auto it = players_.find(player);
    if (it == players_.end()) {
        Player p;
        // Players are not erased, so the map's size is the next free channel. With 16 allocated,
        // the 17th player gets channel 16 and doubles the pool to 32.
        p.channel = static_cast<int>(players_.size());
        if (p.channel >= channels_) channels_ = Mix_AllocateChannels(std::max(channels_ * 2, p.channel + 1));
        it = players_.emplace(std::string(player), p).first;
    }
    return it->second;
}

void MixerAudioDevice::Play(std::string_view player, std::shared_ptr<const platform::AudioClip> clip, bool loop) {
    Player& p = playerFor(player);
    // Stop clears p.clip, so the new clip is stored after it. A null clip just leaves the player
    // stopped.
    Stop(player);
    p.clip = clip;
    if (!clip) return;
    dropUnused();
    Chunk* c = chunkFor(clip);
    if (c->chunk) {
        Mix_Volume(p.channel, p.muted ? 0 : MIX_MAX_VOLUME);
        Mix_PlayChannel(p.channel, c->chunk, loop ? -1 : 0);
        if (paused_) Mix_Pause(p.channel); // started in the background: it waits for the return
    } else if (c->music) {
        Mix_VolumeMusic(p.muted ? 0 : MIX_MAX_VOLUME);
        // The loop counts differ: for a channel 0 means no repeats, for music 1 means one playing;
        // -1 is endless for both.
        Mix_PlayMusic(c->music, loop ? -1 : 1);
        if (paused_) Mix_PauseMusic();
        p.onMusic = true;
        // A later player takes the stream over; the earlier one then counts as not playing, and
        // stopping it leaves this music alone.
        musicPlayer_ = std::string(player);
    }
}

void MixerAudioDevice::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void MixerAudioDevice::Stop(std::string_view player) {
    auto it = players_.find(player);
    if (it == players_.end()) return;
    Player& p = it->second;
    Mix_HaltChannel(p.channel);
    if (p.onMusic && musicPlayer_ == player) {
        Mix_HaltMusic();
        musicPlayer_.clear();
    }
    p.onMusic = false;
    p.clip.reset();
}

// SDL_mixer counts a paused channel or stream as playing, so a clip held by setPaused still
// reports true.
bool MixerAudioDevice::IsPlaying(std::string_view player) const {
    auto it = players_.find(player);
    if (it == players_.end() || !it->second.clip) return false;
    if (it->second.onMusic) return musicPlayer_ == player && Mix_PlayingMusic() != 0;
    return Mix_Playing(it->second.channel) != 0;
}

void MixerAudioDevice::SetMuted(std::string_view player, bool muted) {
    // Creates the player if needed, so a mute set before the first Play is kept and applied there.
    Player& p = playerFor(player);
    p.muted = muted;
    Mix_Volume(p.channel, muted ? 0 : MIX_MAX_VOLUME);
    if (p.onMusic) Mix_VolumeMusic(muted ? 0 : MIX_MAX_VOLUME);
}

bool MixerAudioDevice::IsMuted(std::string_view player) const {
    auto it = players_.find(player);
    return it != players_.end() && it->second.muted;
}

int MixerAudioDevice::channelOf(std::string_view player) const {
    auto it = players_.find(player);
    return it == players_.end() ? -1 : it->second.channel;
}

} // namespace sdl

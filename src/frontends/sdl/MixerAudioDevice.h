#pragma once
// The audio device of the window: every named player gets a mixer channel of its own, so each
// clip plays on its own channel as the game's players expect (a clip restarted cuts only
// itself). PCM clips become mixer chunks once; encoded clips (the dealer's downloaded MPEG
// voice) are decoded by SDL2_mixer, as a chunk when it can, else on the music stream.
#include "platform/AudioDevice.h"

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
struct SDL_RWops;

namespace sdl {

class SdlRuntime;

class MixerAudioDevice : public platform::AudioDevice {
public:
    // Opens the mixer; nullptr when there is no audio device to play on.
    static std::shared_ptr<MixerAudioDevice> Open();
    ~MixerAudioDevice() override;

    void Play(std::string_view player, std::shared_ptr<const platform::AudioClip> clip, bool loop) override;
    void Stop(std::string_view player) override;
    bool IsPlaying(std::string_view player) const override;
    void SetMuted(std::string_view player, bool muted) override;
    bool IsMuted(std::string_view player) const override;
    void setPaused(bool paused) override;
    bool paused() const { return paused_; }

    int channelOf(std::string_view player) const; // -1 for a player never used
    std::size_t chunkCount() const { return chunks_.size(); }

    struct Key {};
    explicit MixerAudioDevice(Key, std::unique_ptr<SdlRuntime> runtime);

private:
    struct Player {
        int channel = -1;
        std::shared_ptr<const platform::AudioClip> clip;
        bool muted = false;
        bool onMusic = false;     // playing on the music stream
    };
    struct Chunk {
        std::weak_ptr<const platform::AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        std::string bytes;        // what a music stream reads from while it plays
        SDL_RWops* reader = nullptr;
    };

    static void release(Chunk& chunk);

    Chunk* chunkFor(const std::shared_ptr<const platform::AudioClip>& clip);
    void dropUnused();
    Player& playerFor(std::string_view player); // its own mixer channel, allocated on first use

    std::unique_ptr<SdlRuntime> runtime_;
    std::map<std::string, Player, std::less<>> players_;
    std::map<const platform::AudioClip*, Chunk> chunks_;
    int channels_ = 0;
    std::string musicPlayer_;     // which player the music stream belongs to
    bool paused_ = false;
};

} // namespace sdl

#pragma once
// SDL and its helper libraries, started for as long as one of these lives (counted, so a
// window, a screenshot and a test can each hold one). Video and audio are optional: a
// screenshot renders into memory and needs neither.
namespace sdl {

class SdlRuntime {
public:
    enum Parts : unsigned { Core = 0, Video = 1, Audio = 2 };

    explicit SdlRuntime(unsigned parts = Core);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    bool ok() const { return ok_; }   // every requested part started
    bool video() const { return video_; }
    bool audio() const { return audio_; }

private:
    bool ok_ = false, video_ = false, audio_ = false;
};

} // namespace sdl

/*
 * Starts SDL, SDL_ttf and SDL_image with the first holder and shuts them down with the last, using
 * one count for the whole process. Video and audio are started per holder on top of that.
 */
#include "frontends/sdl/SdlRuntime.h"

#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

namespace sdl {
namespace {

int& holders() {
    static int count = 0;
    return count;
}

} // namespace

SdlRuntime::SdlRuntime(unsigned parts) {
    if (holders()++ == 0) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // the game decides what Ctrl+C does
        if (SDL_Init(0) != 0) engine::Log::Error(std::string("SDL: ") + SDL_GetError());
        if (TTF_Init() != 0) engine::Log::Error(std::string("SDL_ttf: ") + TTF_GetError());
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    }
    ok_ = true;
    if (parts & Video) {
        // SDL counts the starts of a subsystem itself, so each holder stops only what it started
        // and another holder's video stays up.
        video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!video_) engine::Log::Warning(std::string("SDL video: ") + SDL_GetError());
        ok_ = ok_ && video_;
    }
    if (parts & Audio) {
        audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!audio_) engine::Log::Warning(std::string("SDL audio: ") + SDL_GetError());
        ok_ = ok_ && audio_;
    }
}

SdlRuntime::~SdlRuntime() {
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (--holders() == 0) {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
}

} // namespace sdl

/*
 * Hands text to SDL's clipboard; failure returns false, silently while video is not started,
 * otherwise with SDL's error logged.
 */
#include "frontends/sdl/SdlClipboard.h"

#include "platform/engine/Log.h"

#include <SDL.h>

namespace sdl {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::Log::Warning(std::string("clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace sdl

/*
 * Opens fonts on demand, keeps them in a list ordered by last use, and renders lines of text into
 * alpha masks. Every request goes through font(), which closes entries from the back once the
 * limit is passed. The library owns the fonts, and a later request for another size may close one,
 * so callers should not hold on to the pointer.
 */
#include "frontends/sdl/FontLibrary.h"

#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace sdl {

// A limit of at least 2 keeps the font just returned and the one used before it open together.
FontLibrary::FontLibrary(std::string regularPath, std::string boldPath, std::size_t openLimit)
    : regularPath_(std::move(regularPath)), boldPath_(std::move(boldPath)), openLimit_(std::max<std::size_t>(2, openLimit)) {
    if (!TTF_WasInit()) TTF_Init();
}

FontLibrary::~FontLibrary() {
    // SDL_ttf must still be running for a font to be closed, so after its shutdown they are left
    // alone.
    if (TTF_WasInit())
        for (auto& o : open_) TTF_CloseFont(o.font);
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->size == pixelSize && it->bold == bold) {
            // splice relinks the node to the front without copying it.
            if (it != open_.begin()) open_.splice(open_.begin(), open_, it);
            return open_.front().font;
        }
    }
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    // A regular face standing in for bold is stored as bold, so the next request finds it in the
    // list.
    if (!f && bold) f = TTF_OpenFont(regularPath_.c_str(), pixelSize);
    if (!f) {
        // Opening is tried again on each request, but the failure is logged once.
        if (!warned_) engine::Log::Error(std::string("no font for the window's text: ") + TTF_GetError());
        warned_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    open_.push_front({pixelSize, bold, f});
    while (open_.size() > openLimit_) {
        TTF_CloseFont(open_.back().font);
        open_.pop_back();
    }
    return f;
}

bool FontLibrary::available() { return font(16, false) != nullptr; }

// Returns a 0 x 0 mask for empty text or when any step fails.
FontLibrary::Coverage FontLibrary::coverage(std::string_view text, int pixelSize, bool bold) {
    Coverage out;
    TTF_Font* f = font(pixelSize, bold);
    if (!f || text.empty()) return out;
    // A string_view need not end in a zero byte, which SDL_ttf needs.
    const std::string line(text);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return out;
    // In this format alpha is the top byte of each pixel, hence the shift by 24 below.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return out;
    out.width = argb->w;
    out.height = argb->h;
    out.alpha.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may include padding, so the row offset is added before the
        // cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            out.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

} // namespace sdl

/*
 * Turns strings into white textures and keeps them in a map under a key built from the text and
 * its layout. A lookup stamps its entry with the current frame number; the end-of-frame step
 * evicts by those stamps and then advances the number, so it belongs after the frame's lookups.
 * Returned pointers point into the map and hold until their entry is evicted.
 */
#include "frontends/sdl/TextCache.h"

#include "frontends/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace sdl {

TextCache::TextCache(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts, std::size_t budgetBytes)
    : renderer_(renderer), fonts_(std::move(fonts)), budget_(budgetBytes) {}

// The renderer must still exist here, because destroying an SDL renderer frees its textures too.
TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
}

const CachedTexture* TextCache::find(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align) {
    if (!fonts_ || pixelSize < 1) return nullptr;
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; })) return nullptr;
    // Bold "Call" at size 24, wrap 300, centred becomes "24b3001|Call". The alignment is a single
    // digit, so it cannot blur into the wrap width.
    std::string key;
    key.reserve(text.size() + 24);
    key += std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    key += std::to_string(wrapWidth);
    key += static_cast<char>('0' + static_cast<int>(align));
    key += '|';
    key += text;
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex.texture ? &it->second.tex : nullptr;
    }
    Entry e;
    e.lastUsed = frame_;
    ++renders_;
    if (TTF_Font* font = fonts_->font(pixelSize, bold)) {
        TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                               : TTF_WRAPPED_ALIGN_RIGHT);
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
        if (s) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            if (argb) {
                SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, argb);
                if (tex) {
                    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                    e.tex = {tex, argb->w, argb->h, nextTextureSerial()};
                    bytes_ += static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h) * 4;
                }
                SDL_FreeSurface(argb);
            }
        }
    }
    // A failed render is stored as well, without a texture, so it is not tried again every frame.
    auto& stored = entries_[key] = std::move(e);
    return stored.tex.texture ? &stored.tex : nullptr;
}

int TextCache::measure(const std::string& text, int pixelSize, bool bold) {
    if (!fonts_ || pixelSize < 1 || text.empty()) return 0;
    TTF_Font* font = fonts_->font(pixelSize, bold);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

void TextCache::endFrame() {
    if (bytes_ > budget_ || entries_.size() > 4096) {
        std::vector<std::pair<std::uint64_t, std::string>> byAge;
        // At frame 10 only entries last used in frame 7 or earlier qualify; anything drawn more
        // recently stays, even over budget.
        for (auto& [key, e] : entries_)
            if (e.lastUsed + 2 < frame_) byAge.push_back({e.lastUsed, key});
        std::sort(byAge.begin(), byAge.end());
        for (auto& [age, key] : byAge) {
            // Going down to three quarters (48 MiB to 36 MiB by default) leaves room, so the next
            // new text does not start another eviction.
            if (bytes_ <= budget_ * 3 / 4 && entries_.size() <= 3072) break;
            auto found = entries_.find(key);
            if (found->second.tex.texture) {
                SDL_DestroyTexture(found->second.tex.texture);
                bytes_ -= std::min(bytes_, static_cast<std::size_t>(found->second.tex.width) * static_cast<std::size_t>(found->second.tex.height) * 4);
            }
            entries_.erase(found);
        }
    }
    ++frame_;
}

} // namespace sdl

#pragma once
// Rendered texts: each (text, pixel size, weight, wrap width, alignment) is rendered once in
// white through SDL2_ttf and kept as a texture, coloured per draw, so a label costs one copy
// per frame however often it is drawn and whatever colour or fade it has. Texts not drawn
// for a few frames are released when the cache passes its budget.
#include "frontends/sdl/CachedTexture.h"
#include "frontends/sdl/FontLibrary.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;

namespace sdl {

class TextCache {
public:
    enum class Align { Left, Center, Right };

    TextCache(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts, std::size_t budgetBytes = 48u << 20);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of text; wrapWidth 0 breaks lines only at line breaks. nullptr for empty or
    // blank text, or without fonts.
    const CachedTexture* find(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);
    // Width in pixels of one line of text; 0 without fonts.
    int measure(const std::string& text, int pixelSize, bool bold);
    void endFrame();

    std::size_t bytes() const { return bytes_; }
    std::size_t count() const { return entries_.size(); }
    std::size_t renderCount() const { return renders_; } // texts rendered so far

private:
    struct Entry {
        CachedTexture tex;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    std::shared_ptr<FontLibrary> fonts_;
    std::size_t budget_;
    std::size_t bytes_ = 0, renders_ = 0;
    std::uint64_t frame_ = 1;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace sdl

#pragma once
// The textures of the pictures the scene shows. Named procedural pictures are painted at the
// pixel size they are drawn at (crisp edges, rounded corners that stay round) and kept per
// name and size, so every chip of a kind shares one texture; pictures with pixels of their
// own are uploaded once; downloaded ones are decoded with SDL2_image. Textures not drawn for a
// while are released when the cache grows past its budget.
#include "frontends/sdl/CachedTexture.h"
#include "frontends/sdl/PicturePainter.h"
#include "platform/engine/Picture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;

namespace sdl {

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, PicturePainter painter, std::size_t budgetBytes = 160u << 20);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture to draw sprite with at about width x height pixels; nullptr when it cannot
    // be made (unknown name, undecodable download): the caller draws a plain rectangle.
    const CachedTexture* find(const engine::Sprite& sprite, int width, int height);
    const CachedTexture& white();           // one white pixel, for plain and rotated rectangles
    void endFrame();                        // releases what went unused when over budget

    std::size_t bytes() const { return bytes_; }
    std::size_t count() const { return entries_.size(); }
    std::size_t paintCount() const { return paints_; } // pictures painted so far

private:
    struct Entry {
        CachedTexture tex;
        std::weak_ptr<const engine::Picture> owner; // for pictures with pixels of their own
        std::uint64_t lastUsed = 0;
    };

    const CachedTexture* named(const engine::Picture& picture, int width, int height);
    const CachedTexture* own(const engine::Sprite& sprite);
    CachedTexture upload(const std::uint8_t* rgba, int width, int height);
    CachedTexture upload(std::vector<std::uint8_t>&& rgba, int width, int height); // converts in place
    void release(Entry& entry);

    SDL_Renderer* renderer_;
    PicturePainter painter_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t paints_ = 0;
    std::uint64_t frame_ = 1;
    std::map<std::string, Entry> entries_;            // "name@WxH" or "#address"
    std::map<std::string, std::set<std::pair<int, int>>> sizes_; // sizes painted per name
    std::set<std::string> unknown_;                   // names the painter had no picture for
    CachedTexture white_;
};

std::uint64_t nextTextureSerial();

} // namespace sdl

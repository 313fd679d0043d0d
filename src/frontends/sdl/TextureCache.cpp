/*
 * Supplies the texture for a picture, making it on first use and keeping it for later frames.
 * Pictures that carry pixels or encoded bytes are stored under their address, named ones under
 * name and size after the painter has drawn them. All of them pass through one upload step that
 * converts the bytes, gives the texture a serial and adds its size to the byte count. Ending a
 * frame drops what has lost its owner, evicts old textures when over budget, and moves on the
 * frame number by which ages are measured.
 */
#include "frontends/sdl/TextureCache.h"

#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sdl {
namespace {

constexpr int MaxSide = 4096;

// Beyond this many sizes of one name it is being animated: reuse a larger texture and scale.
constexpr std::size_t SizesBeforeScaling = 3;

// For example "chip@64x48". TextureCache::endFrame takes the name and size apart again, so the two
// must change together.
std::string sizedKey(const std::string& name, int w, int h) { return name + "@" + std::to_string(w) + "x" + std::to_string(h); }

// Painting a large picture takes several times its size in working buffers, which the C
// library keeps in its heap once freed; a window that painted its backdrop would hold tens of
// megabytes it no longer uses. They go back to the system after each large picture.
void handBackFreedMemory(std::size_t pixels) {
#if defined(__GLIBC__)
    // The limit is 65536 pixels, so small pictures do not pay for a trim of the heap.
    if (pixels >= 256u * 256u) malloc_trim(0);
#else
    (void)pixels;
#endif
}

} // namespace

// Shared with TextCache, so no two textures from either cache get the same number, even when a new
// one lands at the address of a destroyed one. The first number is 1.
std::uint64_t nextTextureSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

TextureCache::TextureCache(SDL_Renderer* renderer, PicturePainter painter, std::size_t budgetBytes)
    : renderer_(renderer), painter_(std::move(painter)), budget_(budgetBytes) {}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) release(e);
    if (white_.texture) SDL_DestroyTexture(white_.texture);
}

// Leaves the entry in the map with its size still set, so callers erase it right afterwards; a
// second release would subtract its bytes again. The std::min keeps the unsigned count from
// wrapping below zero.
void TextureCache::release(Entry& e) {
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    bytes_ -= std::min(bytes_, static_cast<std::size_t>(e.tex.width) * static_cast<std::size_t>(e.tex.height) * 4);
    e.tex.texture = nullptr;
}

CachedTexture TextureCache::upload(const std::uint8_t* rgba, int width, int height) {
    // The other overload overwrites its buffer, so pixels that belong to a picture are copied
    // first.
    std::vector<std::uint8_t> copy(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return upload(std::move(copy), width, height);
}

CachedTexture TextureCache::upload(std::vector<std::uint8_t>&& rgba, int width, int height) {
    CachedTexture t;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) {
        engine::Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return t;
    }
    // Turned into ARGB words where they lie: a full-screen picture is 8 MB, no second copy.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = rgba.data() + i * 4;
        // Red 0x11, green 0x22, blue 0x33 and alpha 0xFF become the word 0xFF112233. SDL defines
        // ARGB8888 by the value of the word, so this holds for either byte order.
        const std::uint32_t argb = (static_cast<std::uint32_t>(p[3]) << 24) | (static_cast<std::uint32_t>(p[0]) << 16) |
                                   (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
        std::memcpy(p, &argb, sizeof argb);
    }
    SDL_UpdateTexture(tex, nullptr, rgba.data(), width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Textures are often drawn at a slightly different size than they were made for, so they are
    // smoothed when scaled.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    t.texture = tex;
    t.width = width;
    t.height = height;
    t.serial = nextTextureSerial();
    bytes_ += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return t;
}

const CachedTexture& TextureCache::white() {
    if (!white_.texture) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        white_ = upload(px, 1, 1);
        // The white pixel is kept outside entries_ until the cache is destroyed, so its four bytes
        // are taken out of the count that drives eviction.
        bytes_ -= 4;
    }
    return white_;
}

const CachedTexture* TextureCache::find(const engine::Sprite& sprite, int width, int height) {
    if (!sprite) return nullptr;
    // Own pixels or encoded bytes win over a name, and the requested size then plays no part: the
    // picture is uploaded at its natural size.
    if (!sprite->rgba.empty() || !sprite->encoded.empty()) return own(sprite);
    if (sprite->name.empty()) return nullptr;
    return named(*sprite, width, height);
}

const CachedTexture* TextureCache::own(const engine::Sprite& sprite) {
    const std::string key = "#" + std::to_string(reinterpret_cast<std::uintptr_t>(sprite.get()));
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // An address can be reused once a picture is gone. The weak pointer tells whether the
        // entry still belongs to this very picture.
        if (it->second.owner.lock() == sprite) {
            it->second.lastUsed = frame_;
            return it->second.tex.texture ? &it->second.tex : nullptr;
        }
        release(it->second); // a new picture at the address of one that is gone
        entries_.erase(it);
    }
    Entry e;
    e.owner = sprite;
    e.lastUsed = frame_;
    const engine::Picture& p = *sprite;
    if (!p.rgba.empty() && p.width > 0 && p.height > 0 &&
        p.rgba.size() >= static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4) {
        e.tex = upload(p.rgba.data(), p.width, p.height);
    } else if (!p.encoded.empty()) {
        // The bytes are read in place, so they have to outlive the decoding; the 1 given to
        // IMG_Load_RW makes it close the stream.
        SDL_RWops* rw = SDL_RWFromConstMem(p.encoded.data(), static_cast<int>(p.encoded.size()));
        SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        // On a little-endian machine ABGR8888 words lie in memory as R, G, B, A, the order that
        // upload expects.
        SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (decoded) SDL_FreeSurface(decoded);
        if (rgba && rgba->w <= MaxSide && rgba->h <= MaxSide) {
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y)
                std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                            bytes.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
            SDL_UnlockSurface(rgba);
            e.tex = upload(std::move(bytes), rgba->w, rgba->h);
        } else {
            engine::Log::Warning("a downloaded picture could not be decoded: " + std::string(IMG_GetError()));
        }
        if (rgba) SDL_FreeSurface(rgba);
    }
    // Stored even without a texture, so a picture that cannot be decoded is tried and logged once
    // rather than every frame.
    auto& stored = entries_[key] = std::move(e);
    return stored.tex.texture ? &stored.tex : nullptr;
}

// Looks for a usable texture in three steps: one within a pixel of the size asked for, then, for a
// name with several sizes, a somewhat larger one to scale down, and at last a newly painted one.
const CachedTexture* TextureCache::named(const engine::Picture& picture, int width, int height) {
    const std::string& name = picture.name;
    if (unknown_.count(name)) return nullptr;
    width = std::clamp(width, 1, MaxSide);
    height = std::clamp(height, 1, MaxSide);
    auto& sizes = sizes_[name];
    // Within a pixel of a size already painted: that one.
    for (auto [w, h] : sizes)
        if (std::abs(w - width) <= 1 && std::abs(h - height) <= 1) {
            // A size stays listed even if its upload failed, so the texture itself is checked too.
            auto it = entries_.find(sizedKey(name, w, h));
            if (it != entries_.end() && it->second.tex.texture) {
                it->second.lastUsed = frame_;
                return &it->second.tex;
            }
        }
    int paintW = width, paintH = height;
    if (sizes.size() >= SizesBeforeScaling) {
        // An animated size: the smallest texture at least as large (and not twice as large).
        const CachedTexture* best = nullptr;
        Entry* bestEntry = nullptr;
        for (auto [w, h] : sizes) {
            // For 100x50 this accepts widths from 100 to 202 and heights from 50 to 102. Anything
            // smaller would blur, anything larger would waste detail.
            if (w < width || h < height || w > 2 * width + 2 || h > 2 * height + 2) continue;
            auto it = entries_.find(sizedKey(name, w, h));
            if (it == entries_.end() || !it->second.tex.texture) continue;
            if (!best || w * h < best->width * best->height) {
                best = &it->second.tex;
                bestEntry = &it->second;
            }
        }
        if (best) {
            bestEntry->lastUsed = frame_;
            return best;
        }
        // Painted half as large again, to leave room for the animation: a request for 100x50 makes
        // a 150x75 texture, which then also serves widths from 74 to 150 at matching heights.
        paintW = std::min(MaxSide, static_cast<int>(std::ceil(static_cast<float>(width) * 1.5f)));
        paintH = std::min(MaxSide, static_cast<int>(std::ceil(static_cast<float>(height) * 1.5f)));
    }
    std::vector<std::uint8_t> rgba = painter_ ? painter_(name, paintW, paintH) : std::vector<std::uint8_t>{};
    ++paints_;
    // A missing painter or an unknown name yields the wrong number of bytes. The name is then
    // remembered, so the painter is not asked and the warning not logged again.
    if (rgba.size() != static_cast<std::size_t>(paintW) * static_cast<std::size_t>(paintH) * 4) {
        engine::Log::Warning("no picture is painted for \"" + name + "\"; it shows as a plain rectangle");
        unknown_.insert(name);
        return nullptr;
    }
    Entry e;
    e.tex = upload(std::move(rgba), paintW, paintH);
    rgba = {};
    handBackFreedMemory(static_cast<std::size_t>(paintW) * static_cast<std::size_t>(paintH));
    e.lastUsed = frame_;
    // Listed under the painted size, not the requested one, because the key below is built from it
    // and later lookups rebuild that key.
    sizes.insert({paintW, paintH});
    auto& stored = entries_[sizedKey(name, paintW, paintH)] = std::move(e);
    return stored.tex.texture ? &stored.tex : nullptr;
}

void TextureCache::endFrame() {
    // Downloads that nobody holds any more go at once; the rest only when over budget.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first[0] == '#' && it->second.owner.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    if (bytes_ > budget_) {
        std::vector<std::pair<std::uint64_t, std::string>> byAge;
        // Textures used in this frame or the two before it are spared, even if the cache stays
        // over budget.
        for (auto& [key, e] : entries_)
            if (e.lastUsed + 2 < frame_) byAge.push_back({e.lastUsed, key});
        std::sort(byAge.begin(), byAge.end());
        for (auto& [age, key] : byAge) {
            // Evicts down to three quarters, so with the default budget of 160 MB it stops at 120
            // MB and does not have to evict again at once.
            if (bytes_ <= budget_ * 3 / 4) break;
            auto it = entries_.find(key);
            release(it->second);
            if (key[0] != '#') {
                // Searched from the end because a name may itself contain an '@': "a@b@64x32"
                // splits into "a@b", 64 and 32.
                const auto at = key.rfind('@');
                const auto x = key.find('x', at);
                auto& sizes = sizes_[key.substr(0, at)];
                // The size has to leave the list together with its texture; otherwise the name
                // would still count as having many sizes and be painted enlarged.
                sizes.erase({std::stoi(key.substr(at + 1, x - at - 1)), std::stoi(key.substr(x + 1))});
            }
            entries_.erase(it);
        }
    }
    ++frame_;
}

} // namespace sdl

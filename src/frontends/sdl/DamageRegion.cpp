/*
 * Compares the drawing steps of two frames and yields the rectangles to redraw. between() pairs
 * steps by element and part, gathers the bounds of those that differ and passes them to merge(),
 * which clips and joins them or falls back to the whole screen.
 */
#include "frontends/sdl/DamageRegion.h"

#include <algorithm>
#include <unordered_map>

namespace sdl {
namespace {

struct OpKey {
    const void* element;
    std::uint8_t part;
    bool operator==(const OpKey&) const = default;
};

struct OpKeyHash {
    std::size_t operator()(const OpKey& k) const { return std::hash<const void*>()(k.element) * 31u + k.part; }
};

long areaOf(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

} // namespace

DamageRegion DamageRegion::whole(int width, int height) {
    DamageRegion d;
    d.rects_.push_back({0, 0, width, height});
    d.full_ = true;
    return d;
}

void DamageRegion::add(const SDL_Rect& r) {
    if (r.w > 0 && r.h > 0) rects_.push_back(r);
}

long DamageRegion::area() const {
    long a = 0;
    for (const auto& r : rects_) a += areaOf(r);
    return a;
}

DamageRegion DamageRegion::between(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now, int width, int height) {
    DamageRegion d;
    std::unordered_map<OpKey, std::size_t, OpKeyHash> index;
    index.reserve(before.size() * 2);
    // emplace keeps the first step for a repeated key. Later repeats stay unmatched, so they count
    // as vanished from the old frame and as new in the current one, and are redrawn.
    for (std::size_t i = 0; i < before.size(); ++i) index.emplace(OpKey{before[i].element, before[i].part}, i);
    std::vector<bool> matched(before.size(), false);
    // Steps kept in the same order as before are only redrawn if they changed; a step that
    // now lies above one it lay below is damage too (its bounds are redrawn in the new order).
    std::size_t last = 0;
    bool any = false;
    for (const auto& op : now) {
        auto it = index.find(OpKey{op.element, op.part});
        if (it == index.end() || matched[it->second]) {
            d.add(op.bounds);
            continue;
        }
        const std::size_t j = it->second;
        matched[j] = true;
        const DrawOp& old = before[j];
        if (!old.sameLook(op)) {
            // Both places are damaged: the old one to uncover what was behind it, the new one to
            // draw it there.
            d.add(old.bounds);
            d.add(op.bounds);
            continue;
        }
        // `last` is the highest old position kept so far. If A, B, C becomes B, C, A, then B and C
        // move it to 1 and 2, and A at 0 falls below it, so only A is damaged.
        if (any && j < last) {
            d.add(op.bounds);
            continue;
        }
        last = j;
        any = true;
    }
    // Old steps that nothing paired with have vanished, and their area must be painted over.
    for (std::size_t j = 0; j < before.size(); ++j)
        if (!matched[j]) d.add(before[j].bounds);
    d.merge(width, height);
    return d;
}

void DamageRegion::merge(int width, int height) {
    const SDL_Rect screen{0, 0, width, height};
    std::vector<SDL_Rect> clipped;
    for (const auto& r : rects_) {
        SDL_Rect c;
        if (SDL_IntersectRect(&r, &screen, &c)) clipped.push_back(c);
    }
    // Merge rectangles that overlap or whose union wastes little, until none do.
    bool changed = true;
    // Joining restarts the scan because the grown rectangle may now touch one already passed. Each
    // join removes a rectangle, so the loop ends.
    while (changed && clipped.size() > 1) {
        changed = false;
        for (std::size_t i = 0; i < clipped.size() && !changed; ++i)
            for (std::size_t j = i + 1; j < clipped.size(); ++j) {
                const SDL_Rect u = unite(clipped[i], clipped[j]);
                // Two 100 x 100 squares 10 pixels apart have a union of 21000, under 20000 * 5 / 4
                // + 4096 = 29096, so they join. At 200 pixels apart the union is 40000 and they
                // stay separate.
                if (SDL_HasIntersection(&clipped[i], &clipped[j]) || areaOf(u) <= (areaOf(clipped[i]) + areaOf(clipped[j])) * 5 / 4 + 4096) {
                    clipped[i] = u;
                    clipped.erase(clipped.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                    break;
                }
            }
    }
    rects_ = std::move(clipped);
    long total = area();
    // More than 48 rectangles, or over 60 percent of the screen, turns into one full redraw.
    if (rects_.size() > 48 || total * 10 > static_cast<long>(width) * height * 6) {
        rects_.assign(1, screen);
        full_ = true;
    }
}

} // namespace sdl

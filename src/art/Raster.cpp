/*
 * Composites shapes, text and other pictures into a 16-bit premultiplied buffer. Shapes become
 * coverage masks, and their pixels go through a load, a change in floats and a store, mostly by
 * way of blend(). Those helpers do no bounds checks, so the loops that call them must stay inside
 * the raster. Colours come in straight and are multiplied by alpha on the way in; pixel() and
 * toRgba8() divide it out again.
 */
#include "art/Raster.h"

#include <algorithm>
#include <cmath>

namespace art {

// Works in unsigned arithmetic, where overflow wraps by definition, so negative coordinates are
// fine and the same inputs give the same value. The low 24 bits are used because a float holds
// integers of that size exactly; both 0 and 1 can occur.
float hashNoise(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Negative sizes become 0 and give an empty buffer. px_ reads width_ and height_, which works
// because they are declared before it. The zeros mean fully transparent.
Raster::Raster(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      px_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

namespace {
// The largest 16-bit value, so 1.0 is stored and read back exactly.
constexpr float Scale = 65535.0f;
}

Raster::Value Raster::load(std::size_t pixel) const {
    const std::uint16_t* p = &px_[pixel * 4];
    return {{p[0] / Scale, p[1] / Scale, p[2] / Scale, p[3] / Scale}};
}

void Raster::store(std::size_t pixel, const Value& v) {
    std::uint16_t* p = &px_[pixel * 4];
    // Clamping comes first because converting an out-of-range float to an integer is undefined.
    // Adding 0.5 rounds to nearest, and 1.0 still fits: 65535.5 truncates to 65535.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint16_t>(std::clamp(v.c[i], 0.0f, 1.0f) * Scale + 0.5f);
}

// Source-over: the straight colour is weighted by its alpha times the coverage, while the stored
// pixel is already weighted and only scaled by what shows through. White at alpha 0.5 over opaque
// black gives 0.5 in the colours and 0.5 + 1 * 0.5 = 1 in alpha.
void Raster::blend(int x, int y, const Rgba& c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    Value p = load(at(x, y));
    const float keep = 1 - a;
    p.c[0] = c.r * a + p.c[0] * keep;
    p.c[1] = c.g * a + p.c[1] * keep;
    p.c[2] = c.b * a + p.c[2] * keep;
    p.c[3] = a + p.c[3] * keep;
    store(at(x, y), p);
}

void Raster::fill(const CoverageMask& mask, const Paint& paint, float opacity) {
    if (mask.empty()) return;
    // A flat paint is looked up once here; others are evaluated at the centre of each painted
    // pixel, hence the + 0.5f below.
    const bool solid = paint.solid();
    const Rgba flat = paint.color();
    for (int row = 0; row < mask.h; ++row) {
        const int y = mask.y + row;
        if (y < 0 || y >= height_) continue;
        const float* cover = &mask.cover[static_cast<std::size_t>(row) * static_cast<std::size_t>(mask.w)];
        for (int col = 0; col < mask.w; ++col) {
            const float c = cover[col] * opacity;
            // About an eighth of one 8-bit step, too faint to be worth a paint lookup and a load
            // and store.
            if (c <= 0.0005f) continue;
            const int x = mask.x + col;
            if (x < 0 || x >= width_) continue;
            blend(x, y, solid ? flat : paint.at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), c);
        }
    }
}

void Raster::fill(const Path& path, const Paint& paint, float opacity) { fill(CoverageMask::of(path, width_, height_), paint, opacity); }

void Raster::shadow(const Path& path, Rgba color, int radius, float dx, float dy) {
    // The path is moved before it is turned into coverage, so fractional offsets work, and
    // blurring comes last. The colour's own alpha sets how dark the shadow gets.
    const CoverageMask mask = CoverageMask::of(path.transformed(Affine::translate(dx, dy)), width_, height_).blurred(radius, width_, height_);
    fill(mask, color);
}

float Raster::text(const TextMasker& masker, std::string_view line, float pixelHeight, bool bold, float x, float cy,
                   const Paint& paint, TextAlign align, float maxWidth) {
    if (!masker || line.empty() || pixelHeight < 2) return 0;
    TextMask m = masker(line, static_cast<int>(std::lround(pixelHeight)), bold);
    if (m.empty()) return 0;
    if (maxWidth > 0 && static_cast<float>(m.width) > maxWidth) {
        // The line is rendered again at a smaller height instead of scaling the pixels. A mask 125
        // wide with a limit of 100 turns height 20 into 16; rounding down helps it fit, and the
        // height never goes below 2.
        const float shrink = maxWidth / static_cast<float>(m.width);
        m = masker(line, std::max(2, static_cast<int>(std::floor(pixelHeight * shrink))), bold);
        if (m.empty()) return 0;
    }
    // The ink box: rows and columns that carry any coverage.
    int top = m.height, bottom = -1, left = m.width, right = -1;
    // Alpha of 8 or less out of 255 does not count as ink, so a faint fringe cannot push the line
    // off centre. The limits start inverted, and bottom stays -1 when nothing qualifies.
    for (int row = 0; row < m.height; ++row)
        for (int col = 0; col < m.width; ++col)
            if (m.alpha[static_cast<std::size_t>(row) * static_cast<std::size_t>(m.width) + static_cast<std::size_t>(col)] > 8) {
                top = std::min(top, row);
                bottom = std::max(bottom, row);
                left = std::min(left, col);
                right = std::max(right, col);
            }
    if (bottom < 0) return 0;
    const float inkW = static_cast<float>(right - left + 1), inkH = static_cast<float>(bottom - top + 1);
    // Subtracting left puts the first ink column on x, whatever margin the mask has. With left 3,
    // ink 40 wide and x = 100, centring gives ox = 77, so the ink runs from 80 to 120.
    float ox = x - static_cast<float>(left);
    if (align == TextAlign::Center) ox -= inkW / 2;
    else if (align == TextAlign::Right) ox -= inkW;
    const float oy = cy - inkH / 2 - static_cast<float>(top);
    // Whole-pixel placement maps mask pixels one to one, so the glyphs are not resampled and
    // blurred.
    const int ix = static_cast<int>(std::lround(ox)), iy = static_cast<int>(std::lround(oy));
    for (int row = top; row <= bottom; ++row) {
        const int y = iy + row;
        if (y < 0 || y >= height_) continue;
        for (int col = left; col <= right; ++col) {
            const int px = ix + col;
            if (px < 0 || px >= width_) continue;
            const float c = m.alpha[static_cast<std::size_t>(row) * static_cast<std::size_t>(m.width) + static_cast<std::size_t>(col)] / 255.0f;
            if (c <= 0) continue;
            blend(px, y, paint.at(static_cast<float>(px) + 0.5f, static_cast<float>(y) + 0.5f), c);
        }
    }
    return inkW;
}

// Shifts the three colours by the same amount, so brightness varies. The loop does not test bounds
// and relies on the mask, built for this raster's size, staying within it.
void Raster::grain(const Path& path, float amount, std::uint32_t seed) {
    const CoverageMask mask = CoverageMask::of(path, width_, height_);
    for (int row = 0; row < mask.h; ++row)
        for (int col = 0; col < mask.w; ++col) {
            const float c = mask.cover[static_cast<std::size_t>(row) * static_cast<std::size_t>(mask.w) + static_cast<std::size_t>(col)];
            if (c <= 0) continue;
            const int x = mask.x + col, y = mask.y + row;
            // Maps the hash from 0..1 to -1..1: with amount 0.1 and full coverage, a hash of 0.75
            // gives +0.05.
            const float n = (hashNoise(x, y, seed) * 2 - 1) * amount * c;
            Value p = load(at(x, y));
            // The shift is scaled by alpha because the colours are premultiplied, and capped at
            // alpha because no premultiplied colour may exceed it. On a half-transparent pixel,
            // +0.05 becomes +0.025.
            for (int i = 0; i < 3; ++i) p.c[i] = std::clamp(p.c[i] + n * p.c[3], 0.0f, p.c[3]);
            store(at(x, y), p);
        }
}

void Raster::draw(const Raster& src, int x, int y, bool halfTurn, float opacity) {
    for (int sy = 0; sy < src.height_; ++sy) {
        // Mirroring both axes makes the half turn; in a source 10 wide, column 0 lands at x + 9.
        const int dy = y + (halfTurn ? src.height_ - 1 - sy : sy);
        if (dy < 0 || dy >= height_) continue;
        for (int sx = 0; sx < src.width_; ++sx) {
            const int dx = x + (halfTurn ? src.width_ - 1 - sx : sx);
            if (dx < 0 || dx >= width_) continue;
            const Value s = src.load(src.at(sx, sy));
            const float a = s.c[3] * opacity;
            if (a <= 0) continue;
            Value d = load(at(dx, dy));
            const float keep = 1 - a;
            // The source is already premultiplied, so its colour is scaled by opacity alone;
            // multiplying by alpha again would darken soft edges.
            for (int i = 0; i < 3; ++i) d.c[i] = s.c[i] * opacity + d.c[i] * keep;
            d.c[3] = a + d.c[3] * keep;
            store(at(dx, dy), d);
        }
    }
}

void Raster::stamp(const TextMask& m, float cx, float cy, float degrees, const Paint& paint) {
    if (m.empty()) return;
    const float r = degrees * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
    const float hw = static_cast<float>(m.width) / 2, hh = static_cast<float>(m.height) / 2;
    // Half the diagonal, which covers the mask at any angle, plus one pixel for the blended rim.
    // The box is cut to the raster, so blend() gets valid coordinates, and a stamp wholly outside
    // gives empty loops.
    const float reach = std::sqrt(hw * hw + hh * hh) + 1;
    const int x0 = std::max(0, static_cast<int>(cx - reach)), x1 = std::min(width_ - 1, static_cast<int>(cx + reach));
    const int y0 = std::max(0, static_cast<int>(cy - reach)), y1 = std::min(height_ - 1, static_cast<int>(cy + reach));
    // Reads outside the mask count as clear, which lets its border fade out in the interpolation
    // below.
    auto sample = [&](int mx, int my) -> float {
        if (mx < 0 || my < 0 || mx >= m.width || my >= m.height) return 0;
        return m.alpha[static_cast<std::size_t>(my) * static_cast<std::size_t>(m.width) + static_cast<std::size_t>(mx)] / 255.0f;
    };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            // Back into the mask: turn the other way.
            const float mx = dx * c + dy * s + hw - 0.5f, my = -dx * s + dy * c + hh - 0.5f;
            // Floor, not a plain cast: -0.3 must give cell -1 with fraction 0.7, whereas
            // truncation would give cell 0 and a negative weight.
            const int ix = static_cast<int>(std::floor(mx)), iy = static_cast<int>(std::floor(my));
            const float fx = mx - static_cast<float>(ix), fy = my - static_cast<float>(iy);
            const float a = sample(ix, iy) * (1 - fx) * (1 - fy) + sample(ix + 1, iy) * fx * (1 - fy) +
                            sample(ix, iy + 1) * (1 - fx) * fy + sample(ix + 1, iy + 1) * fx * fy;
            if (a > 0.002f) blend(x, y, paint.at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), a);
        }
}

void Raster::clip(const Path& keep) {
    const CoverageMask mask = CoverageMask::of(keep, width_, height_);
    // Visits the whole raster and not just the mask's rectangle, since pixels outside the shape
    // have to be cleared too. Scaling all four channels together fades a pixel without changing
    // its straight colour.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float c = mask.at(x, y);
            if (c >= 1) continue;
            Value p = load(at(x, y));
            for (float& channel : p.c) channel *= c;
            store(at(x, y), p);
        }
}

void Raster::desaturate(float amount, float brightness) {
    for (std::size_t i = 0, n = px_.size() / 4; i < n; ++i) {
        Value p = load(i);
        // The weights add up to 1, so greys keep their level at brightness 1. Opaque pure red has
        // y = 0.3 and turns into 0.3 in all three channels at amount 1. The cap at alpha keeps
        // brightening within the premultiplied range.
        const float y = 0.3f * p.c[0] + 0.59f * p.c[1] + 0.11f * p.c[2];
        for (int c = 0; c < 3; ++c) p.c[c] = std::min(p.c[3], (p.c[c] + (y - p.c[c]) * amount) * brightness);
        store(i, p);
    }
}

Rgba Raster::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const Value v = load(at(x, y));
    const float* p = v.c;
    // Clear pixels have no colour to recover, and dividing by their alpha would be a division by
    // zero.
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::vector<std::uint8_t> Raster::toRgba8() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (std::size_t i = 0, n = out.size() / 4; i < n; ++i) {
        const Value v = load(i);
        const float* p = v.c;
        const float a = std::clamp(p[3], 0.0f, 1.0f);
        std::uint8_t* o = &out[i * 4];
        if (a <= 0) {
            o[0] = o[1] = o[2] = o[3] = 0;
            continue;
        }
        // Undoes the premultiplication before rounding to bytes: white at half alpha is held as
        // 0.5 in all four channels and comes out as 255, 255, 255, 128.
        for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(std::lround(std::clamp(p[c] / a, 0.0f, 1.0f) * 255.0f));
        o[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
    return out;
}

} // namespace art

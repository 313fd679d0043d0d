#pragma once
// A picture being painted: premultiplied colour per pixel (x right, y down), shapes composited
// over what is there. toRgba8() gives the straight-alpha bytes an engine::Picture holds.
#include "art/CoverageMask.h"
#include "art/Paint.h"
#include "art/Path.h"
#include "art/TextMask.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace art {

enum class TextAlign { Left, Center, Right };

class Raster {
public:
    Raster(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void fill(const Path& path, const Paint& paint, float opacity = 1);
    void fill(const CoverageMask& mask, const Paint& paint, float opacity = 1);
    // A soft shadow of the shape, moved by (dx, dy) and blurred by radius.
    void shadow(const Path& path, Rgba color, int radius, float dx = 0, float dy = 0);
    // A line of text whose ink box is centred vertically on cy and placed horizontally by align
    // about x, no wider than maxWidth (shrunk to fit). Returns the width drawn; 0 without a masker.
    float text(const TextMasker& masker, std::string_view line, float pixelHeight, bool bold, float x, float cy,
               const Paint& paint, TextAlign align = TextAlign::Center, float maxWidth = 0);
    // Another picture laid over this one with its top-left corner at (x, y), turned half round
    // about its own centre when halfTurn.
    void draw(const Raster& src, int x, int y, bool halfTurn = false, float opacity = 1);
    // A text mask turned by `degrees` (clockwise) about its centre, centred on (cx, cy).
    void stamp(const TextMask& mask, float cx, float cy, float degrees, const Paint& paint);
    // Keeps only what lies inside path (softly at its edge); everything else turns clear.
    void clip(const Path& keep);
    // Moves every colour towards its grey by amount (0..1) and scales its brightness.
    void desaturate(float amount, float brightness = 1);
    // Random brightness variation of every pixel inside path by up to +-amount (felt, wood).
    void grain(const Path& path, float amount, std::uint32_t seed);

    Rgba pixel(int x, int y) const;               // straight alpha, for tests
    std::vector<std::uint8_t> toRgba8() const;    // width * height * 4 bytes, straight alpha

private:
    // A pixel as the painting works on it: premultiplied r, g, b, a in 0..1.
    struct Value {
        float c[4];
    };
    Value load(std::size_t pixel) const;
    void store(std::size_t pixel, const Value& v);
    std::size_t at(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x); }
    void blend(int x, int y, const Rgba& color, float coverage);

    int width_, height_;
    // 16 bits a channel: a full-screen picture is 16 MB while it is painted, not 32 (the
    // window's peak memory is its backdrop being painted), and far finer than the 8-bit result.
    std::vector<std::uint16_t> px_;
};

// A pseudo-random value in 0..1 for integer coordinates (noise without state).
float hashNoise(int x, int y, std::uint32_t seed);

} // namespace art

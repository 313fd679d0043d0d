#pragma once
// The frame the engine would show now, drawn off-screen with the software renderer and
// written as a PNG (or kept in memory for a test to look at).
#include "frontends/sdl/FontLibrary.h"
#include "frontends/sdl/PicturePainter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Engine;
}

namespace sdl {

class Screenshot {
public:
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // row by row from the top

    // Draws the engine's current tree at width x height pixels; empty when SDL cannot draw.
    static Screenshot capture(const engine::Engine& engine, const PicturePainter& painter, std::shared_ptr<FontLibrary> fonts,
                              int width = 1920, int height = 1080);
    // Writes pixels as a PNG; false (with a log line) when it cannot.
    bool save(const std::filesystem::path& file) const;
    static std::optional<Screenshot> load(const std::filesystem::path& file); // a PNG back, for tests

    bool empty() const { return rgba.empty(); }
    std::uint32_t pixel(int x, int y) const; // 0xRRGGBBAA
};

} // namespace sdl

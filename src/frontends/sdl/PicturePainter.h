#pragma once
// Paints a named picture at a pixel size: width * height * 4 bytes of straight-alpha RGBA, row
// by row from the top; empty for a name it does not know. The composition root hands the
// window the game's procedural art as one of these.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace sdl {

using PicturePainter = std::function<std::vector<std::uint8_t>(std::string_view name, int width, int height)>;

} // namespace sdl

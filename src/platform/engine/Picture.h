#pragma once
// A picture an Image shows: raw pixels made by the game, or the encoded bytes of a download
// that the window front end decodes. Shared and never changed after it is made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Picture {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;    // width*height*4, may be empty
    std::vector<std::uint8_t> encoded; // PNG/JPEG bytes of a download, decoded by the window front end
};

using Sprite = std::shared_ptr<const Picture>;

} // namespace engine

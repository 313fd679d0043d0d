#pragma once
// The game's procedural art: turns a picture name of the catalogue (art/SpriteNames.h) and a
// pixel size into straight-alpha RGBA pixels. Everything is painted from shapes in one palette;
// no image files are needed. Lettering (chip values, card indices, titles) comes from the text
// masker the window lends it.
#include "art/Raster.h"
#include "art/TextMask.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace art {

class ArtPainter {
public:
    explicit ArtPainter(TextMasker masker = {});

    // width * height * 4 bytes; empty for a name the catalogue does not have.
    std::vector<std::uint8_t> paint(std::string_view name, int width, int height) const;
    // The same, as a function the window front end can hold.
    std::function<std::vector<std::uint8_t>(std::string_view, int, int)> function() const;
    bool knows(std::string_view name) const; // the name is in the catalogue

private:
    bool paintInto(Raster& r, std::string_view name) const;

    TextMasker masker_;
};

} // namespace art

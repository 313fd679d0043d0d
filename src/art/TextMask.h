#pragma once
// Text for pictures (chip values, card indices, wheel and title lettering): the art asks a text
// masker for the coverage of a line of text and colours it itself. The window front end
// supplies one from its fonts; without one, pictures are painted without lettering.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace art {

struct TextMask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha; // width * height coverage values, row by row

    bool empty() const { return width <= 0 || height <= 0; }
};

// The coverage of one line of text at a pixel height, regular or bold.
using TextMasker = std::function<TextMask(std::string_view text, int pixelHeight, bool bold)>;

} // namespace art

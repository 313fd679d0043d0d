#pragma once
// A minimal PNG writer: 8-bit RGB, one zlib stream.
#include <cstdint>
#include <span>
#include <string>

namespace server {

class PngImage {
public:
    // `rgb` holds width × height pixels, three bytes each, row by row from the top.
    static std::string EncodeRgb(int width, int height, std::span<const std::uint8_t> rgb);
};

} // namespace server

/*
 * Encodes raw RGB pixels as a PNG held in a string. EncodeRgb puts a filter byte before each row,
 * compresses the rows as one zlib stream, and writes the signature and three chunks, in the order
 * the format demands, through PutChunk.
 */
#include "server/social/PngImage.h"

#include <zlib.h>

#include <stdexcept>
#include <string_view>
#include <vector>

namespace server {
namespace {

// Highest byte first, as PNG wants: 200 is written as 00 00 00 C8.
void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The length above counts only the data, while the checksum covers type and data, so the start
    // is noted after the length is written.
    const std::size_t start = out.size();
    out.append(type);
    out.append(data);
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

} // namespace

std::string PngImage::EncodeRgb(int width, int height, std::span<const std::uint8_t> rgb) {
    // The exact size check also keeps the row subspans below within `rgb`.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3)
        throw std::invalid_argument("the pixels do not match the size");
    // Each row starts with its filter type, 0 (none).
    std::vector<Bytef> raw;
    raw.reserve(static_cast<std::size_t>(height) * (width * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto row = rgb.subspan(static_cast<std::size_t>(y) * width * 3, static_cast<std::size_t>(width) * 3);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    // compressBound gives the worst case to allocate; compress2 then overwrites packedSize with
    // the real length, to which the string is cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("compressing the picture failed");
    packed.resize(packedSize);

    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    // The explicit 5 is needed because the text holds zero bytes, at which a plain C string would
    // end.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter set, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

} // namespace server

/*
 * Draws an account's picture from the SHA-256 digest of its id, so nothing has to be stored and
 * equal ids give equal bytes. The digest picks the ink colour and which cells of a mirrored grid
 * are filled; the pixels then go to PngImage for encoding.
 */
#include "server/social/AvatarPicture.h"

#include "server/social/PngImage.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <vector>

namespace server {

// An unknown type is not an error but gets the large size, 200.
int AvatarPicture::SizeFor(std::string_view type) {
    if (type == "small" || type == "square") return 50;
    if (type == "normal") return 100;
    return 200;
}

std::string AvatarPicture::Png(std::string_view socialId, int size) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(socialId.data(), socialId.size(), digest.data(), &length, EVP_sha256(), nullptr);

    // A saturated colour on a pale ground, so every picture reads at a glance.
    const std::array<std::uint8_t, 3> ground{240, 236, 228};
    std::array<std::uint8_t, 3> ink{static_cast<std::uint8_t>(40 + digest[0] % 160), static_cast<std::uint8_t>(40 + digest[1] % 160),
                                    static_cast<std::uint8_t>(40 + digest[2] % 160)};
    ink[digest[3] % 3] = 30; // one dark channel keeps the ink away from the ground

    std::array<bool, 25> cells{};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) {
            // Bytes 4 to 18 decide the 15 cells of the left three columns; the mirror below fills
            // the other two, and x = 2 mirrors onto itself.
            const bool on = (digest[4 + y * 3 + x] & 1) != 0;
            cells[y * 5 + x] = on;
            cells[y * 5 + (4 - x)] = on;
        }

    const int margin = size / 12;
    // Rounding down leaves spare pixels, which offset shares out again: size 200 gives margin 16,
    // cell 33, offset 17. A size below 5 would make cell 0, a divisor below.
    const int cell = (size - 2 * margin) / 5;
    const int offset = (size - 5 * cell) / 2;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int cx = (x - offset) / cell, cy = (y - offset) / cell;
            // The tests against offset are needed because division rounds towards zero: (16 - 17)
            // / 33 is 0, not -1.
            const bool inside = x >= offset && y >= offset && cx < 5 && cy < 5;
            const auto& colour = inside && cells[cy * 5 + cx] ? ink : ground;
            std::copy(colour.begin(), colour.end(), rgb.begin() + (static_cast<std::size_t>(y) * size + x) * 3);
        }
    return PngImage::EncodeRgb(size, size, rgb);
}

} // namespace server

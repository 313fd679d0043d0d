/*
 * Draws four 32-bit words from std::random_device and spells their 16 bytes, the low byte of each
 * word first, as hex.
 */
#include "online/RequestKey.h"

#include "platform/TextEncoding.h"

#include <array>
#include <cstdint>
#include <random>

std::string RequestKey::New() {
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const auto word = static_cast<std::uint32_t>(device());
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
    return platform::HexText(bytes);
}

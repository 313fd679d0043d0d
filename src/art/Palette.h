#pragma once
// The one palette every picture of the game is painted from: deep felt greens, warm golds,
// casino reds, ivory card stock and a few jewel tones for the table felts and avatars.
#include "art/Rgba.h"
#include "platform/engine/Color.h"

#include <array>

namespace art::palette {

inline constexpr Rgba FeltDeep = Rgba::hex(0x0B3D2A);
inline constexpr Rgba Felt = Rgba::hex(0x13613F);
inline constexpr Rgba FeltLight = Rgba::hex(0x1E8553);
inline constexpr Rgba Night = Rgba::hex(0x0C1A14);       // dark backgrounds, letterbox bars
inline constexpr Rgba Ink = Rgba::hex(0x1B1B22);         // black suits, dark text
inline constexpr Rgba Ivory = Rgba::hex(0xFBF8EF);       // card stock
inline constexpr Rgba IvoryShade = Rgba::hex(0xE9E2CF);
inline constexpr Rgba Gold = Rgba::hex(0xE3B23C);
inline constexpr Rgba GoldLight = Rgba::hex(0xFFE08A);
inline constexpr Rgba GoldDeep = Rgba::hex(0x9C6B12);
inline constexpr Rgba Red = Rgba::hex(0xC7282E);         // red suits, chips
inline constexpr Rgba RedDeep = Rgba::hex(0x7E1419);
inline constexpr Rgba Cream = Rgba::hex(0xFFF4D6);
inline constexpr Rgba Wood = Rgba::hex(0x5A3216);
inline constexpr Rgba WoodLight = Rgba::hex(0x8A552A);
inline constexpr Rgba Panel = Rgba::hex(0x1A2E26);
inline constexpr Rgba PanelLight = Rgba::hex(0x26443A);
inline constexpr Rgba Silver = Rgba::hex(0xC9CED6);
inline constexpr Rgba Bronze = Rgba::hex(0xC27C3E);
inline constexpr Rgba Blue = Rgba::hex(0x1F5FA8);
inline constexpr Rgba Purple = Rgba::hex(0x5B2C83);
inline constexpr Rgba Teal = Rgba::hex(0x12706F);
inline constexpr Rgba Orange = Rgba::hex(0xE07A1F);
inline constexpr Rgba Grey = Rgba::hex(0x6E7572);

// Chip body colours by denomination: red, blue, green, black-and-gold, as casinos colour them.
inline constexpr std::array<Rgba, 4> ChipBodies{Rgba::hex(0xC7282E), Rgba::hex(0x1F5FA8), Rgba::hex(0x198754), Rgba::hex(0x22222A)};

// The six table felts: emerald, royal blue, burgundy, purple, teal, charcoal.
inline constexpr std::array<Rgba, 6> Felts{Rgba::hex(0x13613F), Rgba::hex(0x1A4C8A), Rgba::hex(0x7A1E2A),
                                           Rgba::hex(0x4B2470), Rgba::hex(0x0F6566), Rgba::hex(0x2C3136)};

// The scenes' label colours, as the Text components take them.
inline constexpr engine::Color LabelGold{0.98f, 0.82f, 0.32f, 1};
inline constexpr engine::Color LabelCream{0.96f, 0.94f, 0.86f, 1};
inline constexpr engine::Color LabelMuted{1, 1, 1, 0.7f}; // captions

} // namespace art::palette

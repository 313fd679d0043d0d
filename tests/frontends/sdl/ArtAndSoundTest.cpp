/*
 * Paints pictures by name and looks up synthesized sounds, then checks measurable traits of the
 * results: buffer size, number of colours, loudness and length. No reference images or recordings
 * are compared, so the artwork may change as long as pictures stay distinct and sounds audible.
 * Tests that need lettering join the painter to a FontLibrary through lettered().
 */
#include "art/ArtPainter.h"
#include "art/SoundBank.h"
#include "art/SpriteNames.h"
#include "frontends/sdl/FontLibrary.h"
#include "frontends/sdl/SdlRuntime.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The painter holds a reference to fonts, so the library must outlive it; the tests declare the
// fonts first for that reason.
art::ArtPainter lettered(sdl::FontLibrary& fonts) {
    return art::ArtPainter([&fonts](std::string_view text, int px, bool bold) {
        auto c = fonts.coverage(text, px, bold);
        return art::TextMask{c.width, c.height, std::move(c.alpha)};
    });
}

// How many distinct opaque colours a picture has: a painted picture has many, a blank one none.
std::size_t colours(const std::vector<std::uint8_t>& rgba) {
    std::set<std::uint32_t> seen;
    // The i + 3 bound keeps the reads inside the buffer, and an empty picture simply gives 0.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i + 3] > 128) seen.insert((static_cast<std::uint32_t>(rgba[i]) << 16) | (rgba[i + 1] << 8) | rgba[i + 2]);
    return seen.size();
}

TEST(ArtPainter, everyPictureOfTheCatalogueIsPaintedAndNotBlank) {
    // Declared before the fonts, so it is destroyed after them.
    sdl::SdlRuntime runtime;
    sdl::FontLibrary fonts;
    const art::ArtPainter painter = lettered(fonts);
    std::vector<std::string> names = {art::Deck, art::Stack, art::Panel, art::ButtonFace, art::ButtonGold, art::SwitchOn, art::SwitchOff,
                                      art::BonusReady, art::BonusWaiting, art::MysteryReady, art::MysteryWaiting, art::SlotStrip,
                                      art::Wheel, art::WheelPointer, art::Coin, art::Logo, art::CardFace(52), art::Medal(2),
                                      art::RowBackground(1), art::SlotFrame(3), art::ChestFrame(5), art::Avatar(4), art::Felt(5),
                                      art::Chip(37, 3)};
    // Adds every seventh face from 0 to 49, eight in all, as a sample across the deck.
    for (int f = 0; f < 52; f += 7) names.push_back(art::CardFace(f));
    for (const auto& name : names) {
        const auto px = painter.paint(name, 96, 128);
        // Four bytes per pixel, 96 x 128 x 4 = 49152. A wrong size ends the test, since the colour
        // count would mean little.
        ASSERT_EQ(px.size(), 96u * 128u * 4u) << name;
        EXPECT_GT(colours(px), 4u) << name;
    }
    // The plain shapes scenes tint: all white where they cover.
    EXPECT_EQ(colours(painter.paint(art::White, 8, 8)), 1u);
    // Soft edge pixels with alpha of 128 or less are not counted, so a smooth rim does not upset
    // the count of one.
    EXPECT_EQ(colours(painter.paint(art::Circle, 32, 32)), 1u);
}

TEST(ArtPainter, namesOutsideTheCatalogueGetNoPicture) {
    const art::ArtPainter painter;
    // Covers a number just past the last card picture (52), a negative one, a part too many,
    // letters for a number, a missing number and trailing characters. Each must give an empty
    // buffer, not a nearby picture.
    for (const char* name : {"", "card/53", "card/-1", "chip/3/4", "chip/x/1", "felt/", "nothing", "card/1x"})
        EXPECT_TRUE(painter.paint(name, 32, 32).empty()) << name;
    // A valid name with a zero width also gives an empty buffer.
    EXPECT_TRUE(painter.paint("card/3", 0, 10).empty());
}

TEST(ArtPainter, cardsDifferFaceFromBackAndFromEachOther) {
    sdl::SdlRuntime runtime;
    sdl::FontLibrary fonts;
    const art::ArtPainter painter = lettered(fonts);
    // Index 52 is the back. Faces run in suits of 13, so 12 and 25 are the same rank one suit
    // apart.
    const auto back = painter.paint(art::CardFace(52), 120, 168);
    const auto aceOfSpades = painter.paint(art::CardFace(12), 120, 168);
    const auto aceOfHearts = painter.paint(art::CardFace(25), 120, 168);
    EXPECT_NE(back, aceOfSpades);
    EXPECT_NE(aceOfSpades, aceOfHearts);
    // Red suits are red: the heart ace has far more red-dominant pixels than the spade ace.
    auto reds = [](const std::vector<std::uint8_t>& px) {
        int n = 0;
        // Each comparison adds 1 or 0: a pixel counts when red is above 150, green below 90 and
        // alpha above 200. Blue is not looked at.
        for (std::size_t i = 0; i < px.size(); i += 4) n += px[i] > 150 && px[i + 1] < 90 && px[i + 3] > 200;
        return n;
    };
    // The margin of 200 pixels keeps a few stray reddish pixels from deciding the result.
    EXPECT_GT(reds(aceOfHearts), reds(aceOfSpades) + 200);
}

TEST(ArtPainter, chipsCarryTheirTablesValue) {
    sdl::SdlRuntime runtime;
    sdl::FontLibrary fonts;
    const art::ArtPainter painter = lettered(fonts);
    // Same denomination index and value: the same picture; another value: another picture.
    EXPECT_EQ(painter.paint(art::Chip(0, 0), 100, 100), painter.paint(art::Chip(1, 0), 100, 100)); // both 10
    EXPECT_NE(painter.paint(art::Chip(0, 0), 100, 100), painter.paint(art::Chip(2, 0), 100, 100)); // 10 and 50
}

TEST(SoundBank, everyClipTheGamePlaysIsSynthesizedAndAudible) {
    const auto clips = art::SoundBank::Make();
    for (const char* name : {"buttonclick", "1. Button Click", "popup", "leveluppop", "close_button_sound", "dealing_card",
                             "chips_final", "nocoin", "bonus", "spinwheelfast", "spinwheelmid", "spinwheelslow", "cheatbox",
                             "lobby_sound2", "lobby_sound"}) {
        const auto clip = art::SoundBank::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->seconds(), 0.02) << name;
        // Peak by magnitude, so a clip that exists but is silent or very faint fails.
        int loudest = 0;
        for (auto s : clip->samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        EXPECT_GT(loudest, 8000) << name;
    }
    // Equals the number of names listed above, so a clip added to the bank must be added to the
    // list too.
    EXPECT_EQ(clips.size(), 15u);
    // Compares pointers: the lookup ignores case and must return the same clip object, not an
    // equal copy.
    EXPECT_EQ(art::SoundBank::Find("ButtonClick"), art::SoundBank::Find("buttonclick"));
    EXPECT_EQ(art::SoundBank::Find("no such clip"), nullptr);
    // The loops are long enough to loop without sounding like a stutter.
    EXPECT_GE(art::SoundBank::Find("lobby_sound2")->seconds(), 10.0);
    EXPECT_GE(art::SoundBank::Find("bonus")->seconds(), 1.0);
    // The wheel ticks get slower as the wheel slows.
    EXPECT_LT(art::SoundBank::Find("spinwheelfast")->seconds(), art::SoundBank::Find("spinwheelslow")->seconds());
}

} // namespace

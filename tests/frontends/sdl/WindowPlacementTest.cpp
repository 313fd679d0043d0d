/*
 * Checks that a window placement survives saving and loading, that a damaged file yields none, and
 * that fittedTo() brings a window back onto the displays that exist. The file tests work in a
 * temporary folder made before each test and removed after it.
 */
#include "frontends/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("brindle-placement-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(WindowPlacementTest, aSavedPlacementComesBackWhole) {
    sdl::WindowPlacement p{120, -40, 1280, 720, true};
    ASSERT_TRUE(p.Save(dir / sdl::WindowPlacement::FileName));
    auto back = sdl::WindowPlacement::Load(dir / sdl::WindowPlacement::FileName);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, 120);
    EXPECT_EQ(back->y, -40);
    EXPECT_EQ(back->width, 1280);
    EXPECT_EQ(back->height, 720);
    EXPECT_TRUE(back->fullScreen);
}

TEST_F(WindowPlacementTest, aMissingOrDamagedFileGivesNoPlacement) {
    const fs::path f = dir / "window.ini";
    EXPECT_FALSE(sdl::WindowPlacement::Load(f));
    // In order: an empty file, no height, a width that is no number, a zero width, and a number
    // with letters after it.
    for (const char* text : {"", "x=1\ny=2\nwidth=300\n", "x=1\ny=2\nwidth=abc\nheight=200\n", "x=1\ny=2\nwidth=0\nheight=200\n",
                             "x=1\ny=2\nwidth=300px\nheight=200\n"}) {
        // The temporary stream closes at the end of this statement, so Load sees the whole text.
        std::ofstream(f, std::ios::trunc) << text;
        EXPECT_FALSE(sdl::WindowPlacement::Load(f)) << text;
    }
}

TEST_F(WindowPlacementTest, aPositionOnNoDisplayFallsBackToCentredOnTheFirst) {
    // Together the displays end at x 3200. The sliver case shows just 30 x 20 pixels, at the first
    // display's corner.
    const SDL_Rect two[] = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        int x, y, w, h;
        bool centred;
    } cases[] = {
        {100, 100, 800, 450, false},   // on the first display
        {2000, 200, 800, 450, false},  // on the second
        {1900, 100, 800, 450, false},  // across both
        {3300, 100, 800, 450, true},   // right of every display (the second was unplugged)
        {-900, -600, 800, 450, true},  // above and left of all
        {1890, 1060, 800, 450, true},  // only a sliver shows: not reachable
    };
    for (const Case& c : cases) {
        const auto p = sdl::WindowPlacement{c.x, c.y, c.w, c.h, false}.fittedTo(two);
        EXPECT_EQ(p.centred, c.centred) << c.x << "," << c.y;
        if (c.centred) {
            EXPECT_EQ(p.x, (1920 - 800) / 2);
            EXPECT_EQ(p.y, (1080 - 450) / 2);
        } else {
            EXPECT_EQ(p.x, c.x);
            EXPECT_EQ(p.y, c.y);
        }
    }
    // An oversized window shrinks to the display, which leaves (1024 - 1024) / 2 = 0 for x.
    const SDL_Rect small[] = {{0, 0, 1024, 768}};
    const auto big = sdl::WindowPlacement{5000, 0, 1920, 1080, false}.fittedTo(small);
    EXPECT_EQ(big.width, 1024);
    EXPECT_EQ(big.height, 768);
    EXPECT_EQ(big.x, 0);
}

} // namespace

/*
 * Checks how a 1920 x 1080 canvas is fitted into windows of other shapes: one scale for both axes,
 * the canvas centred, and the spare room split into equal bars. It also checks the mapping between
 * canvas points and window pixels in both directions.
 */
#include "frontends/sdl/CanvasViewport.h"

#include <gtest/gtest.h>

namespace {

using sdl::CanvasViewport;

TEST(CanvasViewport, aWideWindowIsHeightMatchedAndTheCanvasCentredBetweenBars) {
    // The height sets the scale, 1080 / 1080 = 1, and the spare width is halved: (2340 - 1920) / 2
    // = 210.
    const CanvasViewport v = CanvasViewport::fit(2340, 1080);
    EXPECT_TRUE(v.heightMatched());
    EXPECT_FLOAT_EQ(v.scale(), 1.0f);
    EXPECT_FLOAT_EQ(v.offsetX(), 210.0f);
    EXPECT_FLOAT_EQ(v.offsetY(), 0.0f);
    EXPECT_EQ(v.visibleWidth(), 2340);
    EXPECT_EQ(v.visibleHeight(), 1080);
}

TEST(CanvasViewport, theReferenceSizeIsWidthMatchedAndFillsTheWindow) {
    const CanvasViewport v = CanvasViewport::fit(1920, 1080);
    EXPECT_FALSE(v.heightMatched());
    EXPECT_FLOAT_EQ(v.scale(), 1.0f);
    EXPECT_FLOAT_EQ(v.offsetX(), 0.0f);
    EXPECT_FLOAT_EQ(v.offsetY(), 0.0f);
}

TEST(CanvasViewport, smallerAndNarrowerWindowsScaleTheWholeCanvasIntoView) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    };
    // For the square window the scale is 1080 / 1920 = 0.5625; the canvas is then 607.5 high,
    // leaving (1080 - 607.5) / 2 = 236.25 on each side.
    for (const Case c : {Case{1280, 720, 2.0f / 3, 0, 0}, Case{1080, 1080, 0.5625f, 0, 236.25f}, Case{3840, 2160, 2, 0, 0},
                         Case{1600, 1200, 1600.0f / 1920, 0, 150}}) {
        const CanvasViewport v = CanvasViewport::fit(c.w, c.h);
        EXPECT_NEAR(v.scale(), c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(v.offsetX(), c.offsetX, 1e-2) << c.w << "x" << c.h;
        EXPECT_NEAR(v.offsetY(), c.offsetY, 1e-2) << c.w << "x" << c.h;
        // The small allowance absorbs float rounding where the canvas fills the window exactly.
        EXPECT_LE(1920 * v.scale(), static_cast<float>(c.w) + 0.01f);
        EXPECT_LE(1080 * v.scale(), static_cast<float>(c.h) + 0.01f);
    }
}

TEST(CanvasViewport, canvasPointsMapToPixelsWithYUpAndBack) {
    const CanvasViewport v = CanvasViewport::fit(2340, 1080);
    // Canvas y grows upwards and pixel y downwards, so the canvas origin lands on the bottom row
    // edge, 1080, after the left bar of 210.
    const auto bottomLeft = v.toPixels(0, 0);
    EXPECT_FLOAT_EQ(bottomLeft.x, 210);
    EXPECT_FLOAT_EQ(bottomLeft.y, 1080);
    const auto back = v.toCanvas(v.toPixels(960, 300).x, v.toPixels(960, 300).y);
    EXPECT_NEAR(back.x, 960, 1e-3);
    EXPECT_NEAR(back.y, 300, 1e-3);
}

} // namespace

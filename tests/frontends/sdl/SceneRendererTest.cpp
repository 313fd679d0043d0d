/*
 * Checks what the scene renderer paints by drawing small scenes to an off-screen target and
 * reading single pixels back. A test builds elements through the fixture, calls draw() to tick the
 * engine, render and copy the frame into rgba, then looks colours up with at(), which takes canvas
 * units. There is nothing to look up before the first draw(), and a change to an element shows
 * only after another one. Some tests read the renderer's counters instead, to see that work is not
 * repeated. The last test needs bars beside the canvas, so it brings its own target, viewport and
 * renderer.
 */
#include "frontends/sdl/OffscreenRenderer.h"
#include "frontends/sdl/SceneRenderer.h"
#include "SceneFixture.h"
#include "platform/engine/Modal.h"
#include "SdlTestEnvironment.h"

#include <SDL_image.h>

#include <cstdio>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using sdltest::SceneFixture;

// 192 x 108 pixels: a tenth of the canvas.
class SceneRendererTest : public ::testing::Test, public SceneFixture {
protected:
    // With a black clear colour, 0x000000 at a point tells that no element left colour there.
    SceneRendererTest() {
        sdltest::useDummyDrivers();
        engine().SetCameraClearColor(engine::Color::black());
    }

    // The assert leaves only this method: a failed read is reported, but the calling test goes on.
    void draw() {
        engine().Tick();
        renderer.draw(engine(), viewport);
        ASSERT_TRUE(renderer.read(rgba, w, h));
    }
    // A row holds w pixels of four bytes each. Canvas (960, 540) is pixel (96, 54), so its bytes
    // start at (54 * 192 + 96) * 4 = 41856. Alpha is dropped.
    std::uint32_t at(float canvasX, float canvasY) const { // 0xRRGGBB of the pixel there
        const auto p = viewport.toPixels(canvasX, canvasY);
        const auto* px = &rgba[(static_cast<std::size_t>(p.y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(p.x)) * 4];
        return (static_cast<std::uint32_t>(px[0]) << 16) | (static_cast<std::uint32_t>(px[1]) << 8) | px[2];
    }

    int painted = 0;
    // Must stay above renderer, which draws through it: members are built in this order and
    // destroyed in reverse.
    sdl::OffscreenRenderer target{192, 108};
    sdl::CanvasViewport viewport = sdl::CanvasViewport::fit(192, 108);
    sdl::SceneRenderer renderer{target.renderer(),
                                [this](std::string_view name, int pw, int ph) {
                                    // Counts each request, also those for names it has no picture
                                    // for; these get an empty buffer.
                                    ++painted;
                                    if (name != "green") return std::vector<std::uint8_t>{};
                                    std::vector<std::uint8_t> px(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4);
                                    // The buffer starts as zeros, so setting bytes 1 and 3 of each
                                    // pixel gives opaque green.
                                    for (std::size_t i = 0; i < px.size(); i += 4) px[i + 1] = px[i + 3] = 255;
                                    return px;
                                },
                                std::make_shared<sdl::FontLibrary>()};
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
};

// The back spans x 460 to 1460 and the front 760 to 1160, so x = 600 meets only the back and (100,
// 100) neither. At alpha 0.5 each colour keeps about 255 / 2 = 128; the tolerance of 3 allows for
// rounding.
TEST_F(SceneRendererTest, rectanglesAndPicturesAreDrawnInTreeOrderWithTheirColour) {
    ASSERT_TRUE(target.ok());
    box("back", 960, 540, 1000, 600, {1, 0, 0, 1});
    engine::Element& front = box("front", 960, 540, 400, 400, engine::Color::white());
    front.GetComponent<engine::Image>()->sprite = named("green");
    draw();
    EXPECT_EQ(at(960, 540), 0x00FF00u);  // the picture, on top
    EXPECT_EQ(at(600, 540), 0xFF0000u);  // the rectangle around it
    EXPECT_EQ(at(100, 100), 0x000000u);  // the clear colour
    front.GetComponent<engine::Image>()->color = {1, 1, 1, 0.5f};
    draw();
    const std::uint32_t mixed = at(960, 540);
    EXPECT_NEAR(static_cast<int>(mixed >> 16), 128, 3);        // half red below
    EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xFF), 128, 3); // half green above
}

// The bar starts at x = 460 and a quarter of its 1000 units ends at 710: 560 is filled, 960 is
// not.
TEST_F(SceneRendererTest, aHorizontalFillShowsOnlyItsLeftPart) {
    engine::Element& bar = box("bar", 960, 540, 1000, 100, {1, 1, 1, 1});
    bar.GetComponent<engine::Image>()->fillAmount = 0.25f;
    draw();
    EXPECT_EQ(at(960 - 400, 540), 0xFFFFFFu);
    EXPECT_EQ(at(960, 540), 0x000000u);
}

// The arm reaches from 100 to 500 units out from the holder, whose own colour is clear. Turned by
// 90 degrees it covers y 640 to 1040, so 840 hits it. At half scale it covers x 1010 to 1210, so
// 1110 hits it and 1260 lies past its end.
TEST_F(SceneRendererTest, rotationAndScaleOfParentsApplyToChildren) {
    engine::Element& holder = box("holder", 960, 540, 10, 10, engine::Color::clear());
    holder.localEulerZ = 90;
    box("arm", 300, 0, 400, 60, {0, 0, 1, 1}, &holder);
    draw();
    EXPECT_EQ(at(960, 540 + 300), 0x0000FFu); // turned a quarter to point up
    EXPECT_EQ(at(960 + 300, 540), 0x000000u);
    holder.localEulerZ = 0;
    holder.localScale = {0.5f, 0.5f, 1};
    draw();
    EXPECT_EQ(at(960 + 150, 540), 0x0000FFu);
    EXPECT_EQ(at(960 + 300, 540), 0x000000u);
}

// The child is active itself and covers the probed point, so black there proves that both are
// skipped.
TEST_F(SceneRendererTest, inactiveElementsAndTheirChildrenAreNotDrawn) {
    engine::Element& parent = box("parent", 960, 540, 400, 400, {1, 0, 0, 1});
    box("child", 0, 0, 100, 100, {0, 1, 0, 1}, &parent);
    parent.SetActive(false);
    draw();
    EXPECT_EQ(at(960, 540), 0x000000u);
}

// The first frame has nothing to compare with and is drawn in full. The chip's old and new places
// together cover 200 x 100 units, or 20 x 10 pixels, far below the limit of a tenth of the frame.
// The felt's green is 0.4 * 255 = 102, which is 0x66.
TEST_F(SceneRendererTest, anUnchangedFrameRedrawsNothingAndAMovingElementOnlyItsTrail) {
    box("felt", 960, 540, 1920, 1080, {0, 0.4f, 0, 1});
    engine::Element& chip = box("chip", 300, 300, 100, 100, {1, 0, 0, 1});
    draw();
    EXPECT_TRUE(renderer.stats().full);
    draw();
    EXPECT_EQ(renderer.stats().rects, 0u);
    EXPECT_EQ(renderer.stats().redrawn, 0u);
    chip.localPosition = {400, 300, 0};
    draw();
    EXPECT_FALSE(renderer.stats().full);
    EXPECT_LT(renderer.stats().area, 192L * 108 / 10);
    EXPECT_EQ(at(400, 300), 0xFF0000u);
    EXPECT_EQ(at(300 - 40, 300), 0x006600u); // where it was, the felt again
}

// The two overlap from x = 820 to 1100. Only the sibling order changes, no position or colour, so
// the renderer has to notice the order itself.
TEST_F(SceneRendererTest, anElementMovedInFrontOfAnotherIsRedrawnOnTop) {
    engine::Element& a = box("a", 900, 540, 400, 400, {1, 0, 0, 1});
    box("b", 1020, 540, 400, 400, {0, 0, 1, 1});
    draw();
    EXPECT_EQ(at(960, 540), 0x0000FFu);
    a.SetAsLastSibling();
    draw();
    EXPECT_EQ(at(960, 540), 0xFF0000u);
}

// Each element gets its own Picture object with the same name and shown size, so sharing must go
// by what the picture is, not by its pointer. The second draw must not paint it again either.
TEST_F(SceneRendererTest, aNamedPictureIsPaintedOnceForEveryElementThatShowsIt) {
    for (int i = 0; i < 5; ++i) {
        engine::Element& e = box("chip" + std::to_string(i), 200.0f + 300.0f * static_cast<float>(i), 540, 200, 200, engine::Color::white());
        e.GetComponent<engine::Image>()->sprite = named("green");
    }
    draw();
    draw();
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(renderer.textures().paintCount(), 1u);
}

TEST_F(SceneRendererTest, anUnknownPictureShowsAsItsPlainColourInsteadOfVanishing) {
    engine::Element& e = box("mystery", 960, 540, 400, 400, {1, 1, 0, 1});
    e.GetComponent<engine::Image>()->sprite = named("no/such/picture");
    draw();
    EXPECT_EQ(at(960, 540), 0xFFFF00u);
}

// White text on black: a red byte above 200 anywhere shows that glyphs were drawn. The count is
// taken after that frame, so a new colour or alpha that made the text render again would raise it.
TEST_F(SceneRendererTest, textIsRenderedOnceAndRecolouredWithoutRenderingAgain) {
    engine::Element& l = label("title", "BRINDLE", 960, 540, 1600, 400, 300);
    draw();
    bool lit = false;
    for (std::size_t i = 0; i < rgba.size(); i += 4) lit = lit || rgba[i] > 200;
    EXPECT_TRUE(lit);
    const std::size_t rendered = renderer.texts().renderCount();
    l.GetComponent<engine::Text>()->color = {1, 0, 0, 0.5f};
    draw();
    draw();
    EXPECT_EQ(renderer.texts().renderCount(), rendered);
}

TEST_F(SceneRendererTest, aDownloadedPictureIsDecodedAndShown) {
    // A 2 x 2 blue PNG, made here the way a download arrives: encoded bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    const std::string file = std::string(BRINDLE_BINARY_DIR) + "/test-download.png";
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    auto picture = std::make_shared<engine::Picture>();
    // An int, not a byte, so that EOF stays distinct from a data byte of 255.
    int c;
    while ((c = std::fgetc(f)) != EOF) picture->encoded.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
    engine::Element& e = box("PlayerImage", 960, 540, 300, 300, engine::Color::white());
    e.GetComponent<engine::Image>()->sprite = picture;
    draw();
    EXPECT_EQ(at(960, 540), 0x0000FFu);
}

// A window wider than the canvas: a backdrop fills the bars beside it, and they go dark with the
// rest under a dialog.
TEST_F(SceneRendererTest, aBackdropFillsTheBarsAndAModalLayerDimsTheWholeWindowButNotItself) {
    // The height limits the scale to 0.1, so the canvas is 192 pixels wide and leaves a bar of
    // (240 - 192) / 2 = 24 pixels on each side. Pixel x = 5 is in the left bar and x = 40 on the
    // table.
    sdl::OffscreenRenderer wide{240, 108};
    const auto vp = sdl::CanvasViewport::fit(240, 108);
    sdl::SceneRenderer r{wide.renderer(), [](std::string_view, int, int) { return std::vector<std::uint8_t>{}; }, nullptr};
    engine::Element& table = box("table", 960, 540, 1920, 1080, {1, 1, 1, 1});
    engine::Element& dialog = box("dialog", 960, 540, 600, 400, {1, 0, 0, 1});
    dialog.SetActive(false);
    dialog.AddComponent<engine::Modal>();
    // Ticks and draws anew on each call, so it sees the changes made between the expectations. It
    // returns a value, which rules out ASSERT_TRUE here.
    auto pixel = [&](int x, int y) {
        engine().Tick();
        r.draw(engine(), vp);
        std::vector<std::uint8_t> px;
        int pw = 0, ph = 0;
        EXPECT_TRUE(r.read(px, pw, ph));
        const auto* p = &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) + static_cast<std::size_t>(x)) * 4];
        return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
    };
    EXPECT_EQ(pixel(5, 50), 0x000000u) << "a canvas-sized picture reaches into the bar";
    table.GetComponent<engine::Image>()->fillsWindow = true; // a backdrop fills the bars too
    EXPECT_EQ(pixel(5, 50), 0xFFFFFFu);   // a bar
    EXPECT_EQ(pixel(40, 10), 0xFFFFFFu);  // the table
    dialog.SetActive(true);
    // White has a red byte of 255, so a value below 0x80 means that the layer took away about half
    // of it or more.
    EXPECT_LT(pixel(5, 50) >> 16, 0x80u) << "the bar is not dimmed";
    EXPECT_LT(pixel(40, 10) >> 16, 0x80u) << "the table is not dimmed";
    EXPECT_EQ(pixel(120, 54), 0xFF0000u) << "the dialog itself is dimmed";
}

} // namespace

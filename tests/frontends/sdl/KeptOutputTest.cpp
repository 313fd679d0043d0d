// Drawing only what changed straight into an output that keeps its pixels (a window's own
// surface, here the dummy video driver's): through a round at the table the window holds what
// a full drawing of the same frame holds.
#include "art/ArtPainter.h"
#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/FontLibrary.h"
#include "frontends/sdl/OffscreenRenderer.h"
#include "frontends/sdl/SceneRenderer.h"
#include "frontends/sdl/SdlRuntime.h"
#include "frontends/sdl/WindowPresenter.h"
#include "platform/HttpClient.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "scenes/BrindleScenes.h"
#include "support/SystemReset.h"
#include "HomeStart.h"
#include "SdlTestEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int W = 850, H = 500; // narrower than the canvas: letterboxed

// Packs each pixel as red, green and blue from the high byte down and drops alpha, so only colour
// is compared: the bytes 10, 20, 30, 255 become 0x0A141E.
std::vector<std::uint32_t> pixelsOf(sdl::SceneRenderer& renderer) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer.read(rgba, w, h));
    std::vector<std::uint32_t> px(rgba.size() / 4);
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = (static_cast<std::uint32_t>(rgba[i * 4]) << 16) | (static_cast<std::uint32_t>(rgba[i * 4 + 1]) << 8) | rgba[i * 4 + 2];
    return px;
}

// Pixels off by more than a rounding step.
long differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    // The loop runs over the first list, so the second must be at least as long. A channel that is
    // off by 2 passes and one off by 3 counts.
    long n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int s : {0, 8, 16})
            if (std::abs(static_cast<int>((a[i] >> s) & 255) - static_cast<int>((b[i] >> s) & 255)) > 2) {
                ++n;
                // Leaves the channel loop, so a pixel wrong in all three channels is still counted
                // once.
                break;
            }
    return n;
}

TEST(KeptOutputTest, drawingOnlyTheChangesIntoAKeptSurfaceEndsAsAFullDrawingWouldThroughARound) {
    sdltest::useDummyDrivers();
    testsupport::ResetSystemState();
    sdl::SdlRuntime runtime;
    auto engine = sdltest::StartAtHome();
    // ASSERT_TRUE returns from this lambda only: after a missing control the test is marked as
    // failed but runs on.
    auto press = [&](const std::string& name) {
        engine::Element* c = engine->FindByName(name);
        ASSERT_TRUE(c && c->activeInHierarchy()) << name;
        engine->input().PressControl(*c);
    };
    // Goes from the home screen through the lobby to the table, with time after each press for the
    // next screen to be ready.
    press("play");
    engine->Advance(1);
    press("play0");
    engine->Advance(3);
    ASSERT_EQ(engine->activeSceneName(), "GameScene");

    // Shared by the painter's callback and both scene renderers, so the glyphs of both drawings
    // come from the same fonts.
    auto fonts = std::make_shared<sdl::FontLibrary>();
    art::ArtPainter painter([fonts](std::string_view text, int px, bool bold) {
        auto c = fonts->coverage(text, px, bold);
        return art::TextMask{c.width, c.height, std::move(c.alpha)};
    });
    // The kept output: a window's own surface (the dummy video driver keeps one in memory).
    sdl::SdlRuntime video(sdl::SdlRuntime::Video);
    ASSERT_TRUE(video.video());
    SDL_Window* window = SDL_CreateWindow("kept", 0, 0, W, H, 0);
    ASSERT_NE(window, nullptr);
    // Held by pointer so that it can be destroyed by hand before its window.
    auto presenter = std::make_unique<sdl::WindowPresenter>(window, sdl::WindowPresenter::Drawing::Surface, false);
    ASSERT_TRUE(presenter->onSurface());
    SDL_Renderer* kept = presenter->renderer();
    sdl::OffscreenRenderer whole(W, H);
    {
        // Both renderers live in this inner block because they draw through renderers owned
        // elsewhere, and so must be gone before the presenter is reset.
        sdl::SceneRenderer changes(kept, painter.function(), fonts, sdl::SceneRenderer::Target::Output);
        sdl::SceneRenderer everything(whole.renderer(), painter.function(), fonts);
        const auto viewport = sdl::CanvasViewport::fit(W, H);
        // Maps a frame number to the control pressed just before that frame's tick. The gaps leave
        // frames for the chips and cards to move, which is where partial drawing has most to get
        // right.
        const std::map<int, const char*> script = {{0, "chipMid"}, {6, "AnteBox"}, {12, "QueensUp"}, {40, "Deal"}, {200, "bet1"}};
        long worst = 0;
        int worstFrame = -1;
        bool partial = false;
        for (int f = 0; f < 420; ++f) {
            if (auto it = script.find(f); it != script.end()) press(it->second);
            engine->Tick();
            changes.draw(*engine, viewport);
            presenter->Present(changes);
            // Remembers whether some frame was drawn in part with something really changed.
            // Without it the test would also pass if each frame were redrawn whole.
            partial = partial || (!changes.stats().full && !changes.damaged().empty());
            // Comparing is slow, so only frames 0, 10, 20 up to 410 are compared. The kept output
            // is still drawn on each frame, so an error left behind earlier can show up here.
            if (f % 10 != 0) continue;
            // Asks the reference for a complete drawing, so it does not lean on what it drew ten
            // frames before.
            everything.invalidate();
            everything.draw(*engine, viewport);
            const long off = differing(pixelsOf(changes), pixelsOf(everything));
            if (off > worst) worst = off, worstFrame = f;
        }
        EXPECT_TRUE(partial) << "every frame was drawn whole: nothing was tested";
        // The window has 850 * 500 = 425000 pixels, of which at most 49 may differ.
        EXPECT_LT(worst, 50) << "the kept output strayed from a full drawing, worst at frame " << worstFrame;
    }
    // The presenter goes before the window it draws to, and the engine before the system state is
    // reset.
    presenter.reset();
    SDL_DestroyWindow(window);
    engine.reset();
    testsupport::ResetSystemState();
}

} // namespace

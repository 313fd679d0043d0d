// The mouse wheel over a paging list moves it a row a notch, as the list's arrows move it a
// page; away from the list the wheel does nothing.
#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/WindowInput.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ScrollList.h"
#include "support/SystemReset.h"
#include "SdlTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Positive notches turn away from the player. SDL_Event is a union, so it is zeroed whole before
// the wheel fields are set.
SDL_Event wheel(int notches, sdl::PixelPoint at, bool flipped = false) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = static_cast<Sint32>(at.x);
    e.wheel.mouseY = static_cast<Sint32>(at.y);
    return e;
}

TEST(WheelScroll, ANotchAwayFromThePlayerShowsTheRowAboveAndTowardsTheOneBelow) {
    sdltest::useDummyDrivers();
    testsupport::ResetSystemState();
    {
        engine::EngineOptions options;
        options.clock = engine::EngineOptions::Clock::Virtual;
        engine::Engine engine(options);
        auto list = engine.CreateElement("list");
        list->localPosition = {0, 200, 0};
        // The rows stand 100 units apart going down, from y 200 for row 0, and each reaches 300
        // units to either side of x 0.
        for (int i = 0; i < 10; ++i) {
            auto row = engine.CreateElement("row" + std::to_string(i), list.get());
            row->size = {600, 80};
            row->localPosition = {0, -100.0f * static_cast<float>(i), 0};
        }
        auto& scroll = list->AddComponent<engine::ScrollList>();
        // Three steps of 100 plus one row height of 80 make 380, so the fourth row just fits.
        scroll.viewportHeight = 380; // four rows
        scroll.Refresh();
        engine.Tick();

        const sdl::CanvasViewport viewport = sdl::CanvasViewport::fit(1920, 1080);
        sdl::WindowInput input;
        const sdl::PixelPoint overRows = viewport.toPixels(0, 100);
        input.handle(wheel(-2, overRows), engine, viewport);
        EXPECT_EQ(scroll.firstShown(), 2) << "two notches towards the player: two rows on";
        input.handle(wheel(1, overRows), engine, viewport);
        EXPECT_EQ(scroll.firstShown(), 1);
        input.handle(wheel(1, overRows, true), engine, viewport);
        EXPECT_EQ(scroll.firstShown(), 2) << "a flipped wheel turns the other way";
        // x 700 is beyond the rows' right edge at 300. Three more rows could still be scrolled
        // from row 2, as 5 + 4 is within the ten, so an unchanged position means the wheel was
        // ignored and not stopped at the end.
        input.handle(wheel(-3, viewport.toPixels(700, 100)), engine, viewport);
        EXPECT_EQ(scroll.firstShown(), 2) << "beside the list the wheel moves nothing";
    }
    // Runs after the block above has destroyed the engine and its list, so the next test starts
    // from reset state.
    testsupport::ResetSystemState();
}

} // namespace

// The home screen's exit question answered by a click where the player sees YES: in the very
// frame the question appears, and later, each time the game quits.
#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/WindowInput.h"
#include "platform/HttpClient.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "scenes/BrindleScenes.h"
#include "support/SystemReset.h"
#include "HomeStart.h"
#include "SdlTestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

SDL_Event event(Uint32 type, SDL_Keycode key = 0, int x = 0, int y = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.sym = key;
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

class ExitQuestionClickTest : public ::testing::Test {
protected:
    void SetUp() override { sdltest::useDummyDrivers(); }
    void TearDown() override {
        engine_.reset();
        testsupport::ResetSystemState();
    }

    // A new start of the game, run on to the home screen.
    void startAtHome() {
        engine_.reset();
        testsupport::ResetSystemState();
        input_ = sdl::WindowInput{};
        engine_ = sdltest::StartAtHome();
    }

    // One frame of the window's loop: its events first, then the tick.
    void frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) input_.handle(e, *engine_, viewport_);
        engine_->Tick();
        input_.afterFrame(*engine_, 0);
    }

    sdl::CanvasViewport viewport_ = sdl::CanvasViewport::fit(1280, 720);
    sdl::WindowInput input_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ExitQuestionClickTest, aClickOnYesQuitsFromTheFrameTheQuestionAppearsOn) {
    for (const int framesBefore : {0, 1, 30}) {
        SCOPED_TRACE(framesBefore);
        startAtHome();
        ASSERT_EQ(engine_->activeSceneName(), "HomeScene");
        frame({event(SDL_KEYDOWN, SDLK_ESCAPE)});
        for (int i = 0; i < framesBefore; ++i) frame({});
        // Where the player sees YES: the question in the middle of the canvas, YES at its place in it.
        engine::Element* yes = engine_->FindByName("yes");
        engine::Element* canvas = engine_->FindWithTag("Canvas");
        ASSERT_NE(yes, nullptr) << "no exit question";
        ASSERT_NE(canvas, nullptr);
        const auto at = viewport_.toPixels(canvas->position().x + yes->localPosition.x, canvas->position().y + yes->localPosition.y);
        const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
        frame({event(SDL_MOUSEBUTTONDOWN, 0, x, y), event(SDL_MOUSEBUTTONUP, 0, x, y)});
        EXPECT_TRUE(engine_->quitRequested()) << "YES did not quit";
    }
}

} // namespace

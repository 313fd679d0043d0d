/*
 * Feeds hand-built SDL events to a WindowInput over a small engine scene and checks which control
 * reacts. Positions are written in canvas units; the viewport turns them into pixels, the mouse
 * helper packs them into an event, and the input handler has to find its way back to the control
 * drawn there. Events are handled first and the engine ticks after them, so presses, keys and
 * submitted text are checked after a frame, while hovering shows in the interaction state at once.
 */
#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/HitTester.h"
#include "frontends/sdl/WindowInput.h"
#include "HomeStart.h"
#include "SceneFixture.h"
#include "platform/engine/InputField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using sdltest::SceneFixture;

// SDL_Event is a union, so it is zeroed whole before the fields of the given type are set. SDL
// takes whole numbers here, so a point can land up to half a unit off.
SDL_Event mouse(Uint32 type, float x, float y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<int>(std::lround(x));
        e.motion.y = static_cast<int>(std::lround(y));
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(std::lround(x));
        e.button.y = static_cast<int>(std::lround(y));
    }
    return e;
}

using sdltest::keyDown;

// GoogleTest builds a new fixture for each test, so no focus, half-finished press or swapped
// viewport carries over.
class WindowInputTest : public ::testing::Test, public SceneFixture {
protected:
    // A press and release at a canvas point, as the window would see it, then one frame.
    void click(float canvasX, float canvasY, float pointScale = 1) {
        // toPixels gives pixels, while the event counts in window points: dividing by pointScale
        // makes the event, and handle gets the same scale to undo it. Both events come before the
        // tick, so one frame sees the whole click.
        const auto p = viewport.toPixels(canvasX, canvasY);
        input.handle(mouse(SDL_MOUSEBUTTONDOWN, p.x / pointScale, p.y / pointScale), engine(), viewport, pointScale);
        input.handle(mouse(SDL_MOUSEBUTTONUP, p.x / pointScale, p.y / pointScale), engine(), viewport, pointScale);
        engine().Tick();
        input.afterFrame(engine(), 0);
    }

    sdl::CanvasViewport viewport = sdl::CanvasViewport::fit(1280, 720);
    sdl::WindowInput input;
};

TEST_F(WindowInputTest, aPressAtAControlsCentreOnScreenReachesItsHandler) {
    int presses = 0;
    button("Deal", 1500, 200, 220, 90, presses);
    engine().Tick();
    click(1500, 200);
    EXPECT_EQ(presses, 1);
    click(1500 + 200, 200); // beside it
    EXPECT_EQ(presses, 1);
}

TEST_F(WindowInputTest, aPressOnAHighDensityScreenCountsInWindowPoints) {
    viewport = sdl::CanvasViewport::fit(2560, 1440); // twice the 1280 x 720 points
    int presses = 0;
    button("Deal", 300, 900, 120, 80, presses);
    engine().Tick();
    // Were the scale ignored, the press would be looked up at half its pixel position, away from
    // the button.
    click(300, 900, 2.0f);
    EXPECT_EQ(presses, 1);
}

TEST_F(WindowInputTest, theTopMostControlTakesThePressAndAPanelShieldsWhatLiesBelow) {
    int below = 0, above = 0;
    button("below", 960, 540, 400, 400, below);
    button("above", 960, 540, 100, 100, above); // drawn later, so on top
    engine().Tick();
    click(960, 540);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // x is 1110: past the upper button, which ends at 1010, but inside the lower one, which ends
    // at 1160.
    click(960 + 150, 540);
    EXPECT_EQ(below, 1);

    box("panel", 960, 540, 1920, 1080, {0, 0, 0, 0.6f}); // a modal panel's background over both
    engine().Tick();
    click(960, 540);
    click(960 + 150, 540);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(WindowInputTest, textLabelsPassPressesToTheControlBelowAndDisabledControlsIgnoreThem) {
    int presses = 0;
    engine::Element& b = button("Store", 500, 500, 300, 100, presses);
    label("caption", "STORE", 500, 500, 600, 100, 40); // wider than the button, on top of it
    engine().Tick();
    click(500, 500);
    EXPECT_EQ(presses, 1);
    click(500 + 250, 500); // on the label but beside the button: nothing
    EXPECT_EQ(presses, 1);
    b.GetComponent<engine::Button>()->interactable = false;
    click(500, 500);
    EXPECT_EQ(presses, 1);
}

TEST_F(WindowInputTest, aRotatedAndScaledControlIsHitWhereItIsDrawn) {
    int presses = 0;
    engine::Element& parent = box("holder", 960, 540, 10, 10, engine::Color::clear());
    parent.GetComponent<engine::Image>()->raycastTarget = false;
    parent.localEulerZ = 90;
    parent.localScale = {2, 2, 1};
    button("spin", 100, 0, 100, 20, presses, &parent); // lands 200 units above the holder, 40 wide, 200 tall
    engine().Tick();
    // The quarter turn and the doubling carry the child's offset (100, 0) to (0, 200), so it
    // covers x 940 to 980 and y 640 to 840. Here y is 830, a hit; unturned, the button would end
    // at 760.
    click(960, 540 + 200 + 90);
    EXPECT_EQ(presses, 1);
    click(960 + 60, 540 + 200);
    EXPECT_EQ(presses, 1);
}

TEST_F(WindowInputTest, releasingOverAnotherControlPressesNothing) {
    int a = 0, b = 0;
    button("a", 400, 400, 100, 100, a);
    button("b", 800, 400, 100, 100, b);
    engine().Tick();
    // click presses and releases at one point, so the two halves are sent by hand.
    const auto pa = viewport.toPixels(400, 400), pb = viewport.toPixels(800, 400);
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, pa.x, pa.y), engine(), viewport);
    input.handle(mouse(SDL_MOUSEBUTTONUP, pb.x, pb.y), engine(), viewport);
    engine().Tick();
    EXPECT_EQ(a + b, 0);
}

TEST_F(WindowInputTest, escapeIsTheBackKeyOfTheNextFrame) {
    input.handle(keyDown(SDLK_ESCAPE), engine(), viewport);
    engine().Tick();
    EXPECT_TRUE(engine().input().backPressed());
    // The key lasts one frame: a second tick without a new event clears it.
    engine().Tick();
    EXPECT_FALSE(engine().input().backPressed());
}

TEST_F(WindowInputTest, typingGoesToTheFocusedFieldAndEnterHandsTheEntryOver) {
    engine::Element& e = box("Message", 960, 300, 600, 80, engine::Color::white());
    auto& field = e.AddComponent<engine::InputField>();
    std::string submitted;
    field.onEndEdit.AddListener([&](const std::string& text) { submitted = text; });
    engine().Tick();
    click(960, 300);
    ASSERT_TRUE(input.typing());
    SDL_Event text;
    std::memset(&text, 0, sizeof text);
    text.type = SDL_TEXTINPUT;
    // The accented letter takes two bytes in UTF-8, so a backspace that removed one byte would
    // leave half a character.
    std::strcpy(text.text.text, "Hi thé");
    input.handle(text, engine(), viewport);
    input.handle(keyDown(SDLK_BACKSPACE), engine(), viewport); // drops the whole "e with accent"
    EXPECT_EQ(input.interaction().editText, "Hi th");
    input.handle(keyDown(SDLK_RETURN), engine(), viewport);
    engine().Tick();
    input.afterFrame(engine(), 0);
    EXPECT_EQ(submitted, "Hi th");
    EXPECT_EQ(field.text, "Hi th");
    EXPECT_FALSE(input.typing());
}

TEST_F(WindowInputTest, escapeWhileTypingClosesTheKeyboardFirst) {
    engine::Element& e = box("Message", 960, 300, 600, 80, engine::Color::white());
    auto& field = e.AddComponent<engine::InputField>();
    engine().Tick();
    click(960, 300);
    ASSERT_TRUE(input.typing());
    // Ending the entry uses the key up, so the same frame reports no back key.
    input.handle(keyDown(SDLK_ESCAPE), engine(), viewport);
    engine().Tick();
    input.afterFrame(engine(), 0);
    EXPECT_FALSE(engine().input().backPressed());
    EXPECT_FALSE(input.typing());
    EXPECT_EQ(field.text, "");
}

TEST_F(WindowInputTest, theControlUnderThePointerIsTheHoveredOne) {
    int presses = 0;
    engine::Element& b = button("Deal", 960, 540, 200, 100, presses);
    engine().Tick();
    const auto p = viewport.toPixels(960, 540);
    input.handle(mouse(SDL_MOUSEMOTION, p.x, p.y), engine(), viewport);
    EXPECT_EQ(input.interaction().hovered.lock().get(), &b);
    // This corner pixel is clear of the button, so hovered has to be emptied, not left on the last
    // control.
    input.handle(mouse(SDL_MOUSEMOTION, 2, 2), engine(), viewport);
    EXPECT_EQ(input.interaction().hovered.lock(), nullptr);
}

} // namespace

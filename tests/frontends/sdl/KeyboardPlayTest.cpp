/*
 * Sends key, text and mouse events through the window's input handling and checks which control
 * gets the focus, which is pressed and what lands in a text field. Scenes are built from plain
 * boxes and buttons on a canvas whose y grows upwards. After building or removing elements a test
 * ticks the engine, so the next event meets the new layout. Most tests send keys through a helper
 * that plays one whole frame; those about events queued within a single frame call the handler
 * directly.
 */
#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/KeyboardFocus.h"
#include "frontends/sdl/WindowInput.h"
#include "HomeStart.h"
#include "SceneFixture.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Modal.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using sdltest::SceneFixture;
using Move = sdl::KeyboardFocus::Move;

using sdltest::keyDown;

class KeyboardPlayTest : public ::testing::Test, public SceneFixture {
protected:
    // One frame as the window plays it: the event, the tick, then the work after the frame. The
    // order matters, since a press has to be queued before the tick that delivers it.
    void key(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
        input.handle(keyDown(k, mod), engine(), viewport);
        engine().Tick();
        input.afterFrame(engine(), 0);
    }
    std::string focusedName() {
        // The focus is held weakly, so an element that has been destroyed reads the same as no
        // focus: an empty name.
        auto f = input.interaction().focused.lock();
        return f ? f->name : "";
    }

    sdl::CanvasViewport viewport = sdl::CanvasViewport::fit(1920, 1080);
    sdl::WindowInput input;
    // GoogleTest builds a new fixture object for each test, so these start from 0 every time.
    int a = 0, b = 0, c = 0, d = 0;
};

// Four controls in two rows:  a b  over  c d
TEST_F(KeyboardPlayTest, tabWalksInReadingOrderAndTheArrowsGoToTheNeighbourThatWay) {
    // Created out of reading order on purpose, so that creation order cannot pass for it. The d
    // button lies 20 units higher than c; sorting by height alone would put it first, but the two
    // count as one row and go left to right.
    button("c", 400, 300, 200, 80, c);
    button("d", 1400, 320, 200, 80, d); // a little higher, still the same row
    button("b", 1400, 800, 200, 80, b);
    button("a", 400, 800, 200, 80, a);
    engine().Tick();
    key(SDLK_TAB);
    EXPECT_EQ(focusedName(), "a");
    key(SDLK_TAB);
    EXPECT_EQ(focusedName(), "b");
    key(SDLK_TAB);
    EXPECT_EQ(focusedName(), "c");
    key(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(focusedName(), "b");
    key(SDLK_DOWN);
    EXPECT_EQ(focusedName(), "d");
    key(SDLK_LEFT);
    EXPECT_EQ(focusedName(), "c");
    key(SDLK_LEFT); // nothing further left: it stays
    EXPECT_EQ(focusedName(), "c");
    key(SDLK_UP);
    EXPECT_EQ(focusedName(), "a");
    key(SDLK_TAB, KMOD_LSHIFT); // backwards from the first wraps to the last
    EXPECT_EQ(focusedName(), "d");
}

TEST_F(KeyboardPlayTest, enterAndSpacePressTheFocusedControl) {
    button("a", 400, 800, 200, 80, a);
    button("b", 1400, 800, 200, 80, b);
    engine().Tick();
    key(SDLK_RETURN); // nothing focused yet: nothing pressed
    EXPECT_EQ(a + b, 0);
    key(SDLK_TAB);
    key(SDLK_RETURN);
    // Moves the focus from a to b, so Return and Space are each tried on a button of their own.
    key(SDLK_RIGHT);
    key(SDLK_SPACE);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(KeyboardPlayTest, aPanelAboveTakesTheFocusAndControlsBelowItAreOutOfReach) {
    button("a", 400, 800, 200, 80, a);
    button("b", 1400, 800, 200, 80, b);
    engine().Tick();
    key(SDLK_TAB);
    ASSERT_EQ(focusedName(), "a");
    engine::Element& panel = box("panel", 960, 540, 1920, 1080, {0, 0, 0, 0.7f});
    button("close", 960, 540, 200, 80, c, &panel);
    // No key is sent here: the frame alone has to take the focus off the covered button.
    engine().Tick();
    input.afterFrame(engine(), 0);
    EXPECT_EQ(focusedName(), ""); // covered: no ring, and Enter presses nothing
    key(SDLK_RETURN);
    EXPECT_EQ(a, 0);
    key(SDLK_TAB);
    EXPECT_EQ(focusedName(), "close");
    key(SDLK_TAB); // the only reachable control
    EXPECT_EQ(focusedName(), "close");
    key(SDLK_SPACE);
    EXPECT_EQ(c, 1);
}

TEST_F(KeyboardPlayTest, tableLettersPressTheirControlsByNameOnlyWhenReachable) {
    int chip = 0, ante = 0, deal = 0, play = 0;
    button("chipLow", 300, 100, 100, 100, chip);
    button("AnteBox", 900, 500, 200, 200, ante);
    button("Deal", 1600, 100, 200, 80, deal);
    engine::Element& bet1 = button("bet1", 1600, 250, 200, 80, play);
    // The control exists but is inactive, so the P key finds its name and must still do nothing.
    bet1.SetActive(false);
    engine().Tick();
    // The A key comes twice and has to place two antes: a repeated letter is not swallowed.
    for (SDL_Keycode k : {SDLK_1, SDLK_a, SDLK_a, SDLK_d, SDLK_p}) key(k);
    EXPECT_EQ(chip, 1);
    EXPECT_EQ(ante, 2);
    EXPECT_EQ(deal, 1);
    EXPECT_EQ(play, 0); // not on screen
    key(SDLK_d, KMOD_LCTRL); // with a modifier a letter is not a table key
    EXPECT_EQ(deal, 1);
    // A plain box without a Modal, so it is the covering alone that blocks the key.
    box("dialog", 960, 540, 1920, 1080, {0, 0, 0, 0.7f});
    engine().Tick();
    key(SDLK_d); // a dialog covers the table: the key reaches no more than a click would
    EXPECT_EQ(deal, 1);
}

TEST_F(KeyboardPlayTest, theHelpListsTheKeysOfTheScreenAndEscapeClosesItBeforeMeaningBack) {
    int deal = 0;
    button("Deal", 1600, 100, 200, 80, deal);
    engine().Tick();
    key(SDLK_F1);
    ASSERT_TRUE(input.helpShown());
    const auto& lines = input.interaction().help;
    auto lists = [&](const std::string& start) {
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(lists("Tab"));
    EXPECT_TRUE(lists("F11"));
    EXPECT_TRUE(lists("D: deal"));
    EXPECT_FALSE(lists("F: fold")); // no Fold control on this screen
    key(SDLK_ESCAPE);
    EXPECT_FALSE(input.helpShown());
    // The same Escape must not also reach the scene as back, or closing the help would leave the
    // screen too.
    EXPECT_FALSE(engine().input().backPressed());
    key(SDLK_SLASH, KMOD_LSHIFT); // "?"
    EXPECT_TRUE(input.helpShown());
    key(SDLK_F1);
    EXPECT_FALSE(input.helpShown());
    // The steps of key() without its last one, so back is read straight after the tick that
    // carries it.
    input.handle(keyDown(SDLK_ESCAPE), engine(), viewport);
    engine().Tick();
    EXPECT_TRUE(engine().input().backPressed());
}

TEST_F(KeyboardPlayTest, lettersGoIntoAFieldBeingTypedIntoNotToTheTable) {
    int deal = 0;
    button("Deal", 1600, 100, 200, 80, deal);
    engine::Element& e = box("Name", 960, 600, 600, 80, engine::Color::white());
    auto& field = e.AddComponent<engine::InputField>();
    engine().Tick();
    key(SDLK_TAB); // the field is first in reading order: typing starts there at once
    ASSERT_TRUE(input.typing());
    // SDL reports a key and the text it makes as separate events. This is the key alone, and it
    // must not deal while a field is being edited.
    key(SDLK_d);
    EXPECT_EQ(deal, 0);
    SDL_Event text;
    std::memset(&text, 0, sizeof text);
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "Ada");
    input.handle(text, engine(), viewport);
    // Return ends the editing and puts the typed text into the field.
    key(SDLK_RETURN);
    EXPECT_EQ(field.text, "Ada");
    EXPECT_FALSE(input.typing());
}

// A small dialog in the middle of the screen: the controls beside it are not covered, yet out of reach.
TEST_F(KeyboardPlayTest, aDialogThatOpensTakesTheFocusKeepsItAndGivesItBackWhenItCloses) {
    int yes = 0, no = 0;
    button("a", 300, 900, 200, 80, a);
    button("b", 1600, 900, 200, 80, b);
    engine().Tick();
    key(SDLK_TAB);
    key(SDLK_TAB);
    ASSERT_EQ(focusedName(), "b");
    // Spans y from 300 to 780, while a and b sit around 900. They stay uncovered, so only the
    // Modal can keep the focus away from them.
    engine::Element& dialog = box("dialog", 960, 540, 900, 480, engine::Color::white());
    auto& modal = dialog.AddComponent<engine::Modal>();
    button("yes", -180, -140, 280, 100, yes, &dialog);
    // Names the right-hand button, which is not first in reading order, so the test can tell this
    // setting from a plain default.
    modal.firstFocus = &button("no", 180, -140, 280, 100, no, &dialog);
    engine().Tick();
    input.afterFrame(engine(), 0);
    EXPECT_EQ(focusedName(), "no") << "the dialog did not take the focus";
    // Tab has to go round inside the dialog, and an arrow with nothing further that way must not
    // jump out to a or b.
    for (SDL_Keycode k : {SDLK_TAB, SDLK_TAB, SDLK_UP, SDLK_RIGHT}) {
        key(k);
        EXPECT_TRUE(focusedName() == "yes" || focusedName() == "no") << "the focus left the dialog: " << focusedName();
    }
    key(SDLK_LEFT);
    key(SDLK_RETURN);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(a + b, 0);
    // Focus returns to b, the control that had it before, and not to a, the first in reading
    // order.
    engine().Destroy(dialog);
    engine().Tick();
    input.afterFrame(engine(), 0);
    EXPECT_EQ(focusedName(), "b") << "the focus did not come back";
}

// xdotool types a whole word into the queue before the game runs a frame: every letter counts.
TEST_F(KeyboardPlayTest, lettersTypedRightAfterAClickOrATabOntoAFieldAllArrive) {
    auto text = [](const char* typed) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_TEXTINPUT;
        // The event holds a fixed array of characters, so the typed piece has to be short enough
        // to fit with its closing zero.
        std::strcpy(e.text.text, typed);
        return e;
    };
    auto& name = box("Name", 960, 800, 600, 80, engine::Color::white()).AddComponent<engine::InputField>();
    engine::Element& e = box("Password", 960, 600, 600, 80, engine::Color::white());
    auto& field = e.AddComponent<engine::InputField>();
    field.hideText = true;
    engine().Tick();
    // Mouse events carry window pixels, so the field's canvas position is converted first.
    const auto at = viewport.toPixels(960, 600);
    SDL_Event down, up;
    std::memset(&down, 0, sizeof down);
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = static_cast<int>(at.x);
    down.button.y = static_cast<int>(at.y);
    up = down;
    up.type = SDL_MOUSEBUTTONUP;
    // No tick runs between these events, so the click must open the field within the handler
    // itself or the first letters would be lost.
    for (const SDL_Event& ev : {down, up, text("s3"), text("cr"), text("\u00e9t")}) input.handle(ev, engine(), viewport);
    // The text being edited is kept apart from the field's own text until Return.
    EXPECT_EQ(input.interaction().editText, "s3cr\u00e9t");
    key(SDLK_RETURN);
    EXPECT_EQ(field.text, "s3cr\u00e9t");
    // Six stars for six characters, although the accented letter takes two bytes in UTF-8 and the
    // text seven.
    EXPECT_EQ(field.Shown(field.text), "******");

    input.handle(keyDown(SDLK_TAB), engine(), viewport); // the name field, first in reading order
    // Each letter comes as a key and as text, as when really typed. Only the text may add to the
    // field: the result is "ad", not "aadd".
    for (const SDL_Event& ev : {keyDown(SDLK_a), text("a"), keyDown(SDLK_d), text("d")}) input.handle(ev, engine(), viewport);
    key(SDLK_RETURN);
    EXPECT_EQ(name.text, "ad");
    // Leaving for the other field must not change what was entered here.
    EXPECT_EQ(field.text, "s3cr\u00e9t");
}

} // namespace

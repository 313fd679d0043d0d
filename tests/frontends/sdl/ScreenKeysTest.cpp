// The game's own screens played by the keys their F1 help lists: on each screen every listed
// key is pressed (on a fresh start of that screen) and its effect checked. F11 is the window's
// and is played in the X test.
#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/KeyboardFocus.h"
#include "frontends/sdl/WindowInput.h"
#include "cards/CardNotation.h"
#include "platform/HttpClient.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Modal.h"
#include "platform/engine/Text.h"
#include "scenes/BrindleScenes.h"
#include "support/SystemReset.h"
#include "table/OfflineTable.h"
#include "HomeStart.h"
#include "SdlTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using sdltest::keyDown;

// Compared letter for letter with the dialog's message, so it must change together with the game's
// text.
constexpr const char* ExitQuestion = "Are you sure you want to exit?";

// The screen's steps are written as lambdas over the fixture, so its helpers are public.
class ScreenKeysTest : public ::testing::Test {
public:
    // The engine stays null after this; a test has to call startAtHome() before it uses the other
    // helpers.
    void SetUp() override { sdltest::useDummyDrivers(); }
    // The engine goes first, so that the running game is gone before the state around it is reset.
    void TearDown() override {
        engine_.reset();
        testsupport::ResetSystemState();
    }

    engine::Engine& eng() { return *engine_; }

    // A complete restart. The new WindowInput also drops the focus and the open help that an
    // earlier check left behind.
    void startAtHome() {
        engine_.reset();
        testsupport::ResetSystemState();
        input_ = sdl::WindowInput{};
        engine_ = sdltest::StartAtHome();
        ASSERT_EQ(engine_->activeSceneName(), "HomeScene");
    }
    // One turn of the window's loop: the event is handled, the engine ticks, and only then does
    // the input catch up with the scene that the tick produced.
    void frame(const SDL_Event& e) {
        input_.handle(e, *engine_, viewport_);
        engine_->Tick();
        input_.afterFrame(*engine_, 0);
    }
    void key(SDL_Keycode k, Uint16 mod = KMOD_NONE) { frame(keyDown(k, mod)); }
    // Lets time pass without an event; the input still has to catch up with the scene afterwards,
    // or its focus could refer to controls that are gone.
    void wait(double seconds) {
        engine_->Advance(seconds);
        input_.afterFrame(*engine_, 0);
    }
    // A press as a click would give it, for setting a screen up.
    void press(const std::string& name, double settle = 0.5) {
        // Asks for a reachable control, so a set-up step cannot press something that a player
        // could not get at. A failure ends only this helper, not the test.
        engine::Element* control = sdl::KeyboardFocus::Reachable(*engine_, name);
        ASSERT_NE(control, nullptr) << name << " is not reachable";
        engine_->input().PressControl(*control);
        wait(settle);
    }
    // Looked up on each call and not kept, since startAtHome() replaces the engine and its whole
    // scene.
    OfflineTable* table() { return engine_->sceneRoot().GetComponentInChildren<OfflineTable>(); }
    // Gives an empty string when no dialog is up or it has no message text, so a comparison with
    // ExitQuestion then simply fails.
    std::string question() {
        engine::Element* layer = engine::Modal::Top(*engine_);
        engine::Element* message = layer ? layer->Find("message") : nullptr;
        auto* text = message ? message->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }
    // The focus is held weakly: an element that has been destroyed counts as no focus and gives an
    // empty name.
    std::string focusedName() {
        auto f = input_.interaction().focused.lock();
        return f ? f->name : "";
    }

    sdl::CanvasViewport viewport_ = sdl::CanvasViewport::fit(1280, 720);
    sdl::WindowInput input_;
    std::unique_ptr<engine::Engine> engine_;
};

// One situation in the game. setUp expects a game just started at home and brings it there;
// escapeDid checks the result after Escape was pressed.
struct Screen {
    const char* name;
    std::function<void(ScreenKeysTest&)> setUp;
    std::function<void(ScreenKeysTest&)> escapeDid; // what the back key did there
};

// Goes by the help itself: for each screen it reads the listed lines, and for each line it
// restarts, sets the screen up again and runs the check filed under that text. A line without a
// check fails, so a new or reworded key needs an entry in checks.
TEST_F(ScreenKeysTest, everyKeyTheHelpListsOnAScreenDoesWhatTheHelpSays) {
    auto toTable = [](ScreenKeysTest& t) {
        t.press("play");
        t.press("play0", 3);
        ASSERT_EQ(t.eng().activeSceneName(), "GameScene");
        t.wait(1);
    };
    // The set-ups build on one another: toTable, betting, decision, over. Each one captures a copy
    // of the step before it and runs that first.
    auto betting = [toTable](ScreenKeysTest& t) {
        toTable(t);
        t.press("chipLow", 0.3);
        t.press("AnteBox", 1.5);
        ASSERT_GT(t.table()->tableBets.betOf("AnteBox"), 0);
    };
    auto decision = [betting](ScreenKeysTest& t) {
        betting(t);
        // Aces: the hand allows playing three times.
        Custom::CardList cards;
        // Both hands go into one list of ten cards, in this order.
        for (const char* hand : {"Ah As 9d 5c 2h", "Kd Qd 8s 6h 3c"})
            for (auto c : Custom::CardNotation::ParseHand(hand, "test").cards) cards.push_back(c);
        // Has to be in place before Deal is pressed. It ignores its argument and gives the same
        // cards each time, so the deal does not depend on chance.
        t.table()->cardSource = [cards](int) { return cards; };
        t.press("Deal", 4);
        ASSERT_FALSE(t.table()->ante);
    };
    auto over = [decision](ScreenKeysTest& t) {
        decision(t);
        t.press("bet1", 9);
        // Clear being reachable is the sign that the round has settled within the nine seconds.
        ASSERT_NE(sdl::KeyboardFocus::Reachable(t.eng(), "Clear"), nullptr);
    };
    auto asks = [](ScreenKeysTest& t) { EXPECT_EQ(t.question(), ExitQuestion); };
    const std::vector<Screen> screens = {
        {"home", [](ScreenKeysTest&) {}, asks},
        {"the exit question", [](ScreenKeysTest& t) { t.key(SDLK_ESCAPE); ASSERT_EQ(t.question(), ExitQuestion); },
         [](ScreenKeysTest& t) {
             EXPECT_EQ(engine::Modal::Top(t.eng()), nullptr) << "the question is still up";
             EXPECT_FALSE(t.eng().quitRequested()) << "the back key is the question's NO";
         }},
        {"the table, betting", betting, asks},
        {"the table, deciding", decision, asks},
        {"the table, round over", over, asks},
    };

    using Check = std::function<void(ScreenKeysTest&, const Screen&)>;
    // Selects another chip first, so the key has to change something: for index 0 it starts from
    // 3, for the others from 0. Without that, a dead key would pass whenever its chip was already
    // selected.
    const auto chip = [](SDL_Keycode k, int index) {
        return [k, index](ScreenKeysTest& t, const Screen&) {
            t.table()->selectedChip = index == 0 ? 3 : 0;
            t.key(k);
            EXPECT_EQ(t.table()->selectedChip, index);
        };
    };
    const std::map<std::string, Check> checks = {
        {"KEYS", [](ScreenKeysTest&, const Screen&) {}},
        {"Tab, Shift+Tab, arrows: move the focus",
         [](ScreenKeysTest& t, const Screen&) {
             // Null when no dialog is up, as on the home screen; the focus must count as inside
             // then too.
             engine::Element* layer = engine::Modal::Top(t.eng());
             t.key(SDLK_TAB);
             const std::string first = t.focusedName();
             ASSERT_FALSE(first.empty()) << "Tab focused nothing";
             auto inLayer = [&] { auto f = t.input_.interaction().focused.lock(); return f && engine::Modal::Inside(*f, layer); };
             EXPECT_TRUE(inLayer()) << "the focus left the dialog";
             t.key(SDLK_TAB);
             // Needs at least two controls that can take the focus, or Tab would come back to the
             // first.
             EXPECT_NE(t.focusedName(), first);
             t.key(SDLK_TAB, KMOD_LSHIFT);
             EXPECT_EQ(t.focusedName(), first);
             // Where an arrow leads depends on the layout, so the check only asks that a focus
             // remains and stays in the dialog.
             for (SDL_Keycode k : {SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_UP}) {
                 t.key(k);
                 EXPECT_FALSE(t.focusedName().empty());
                 EXPECT_TRUE(inLayer());
             }
         }},
        {"Enter, Space: press the focused control",
         [](ScreenKeysTest& t, const Screen& screen) {
             // A press may leave the screen, so each of the two keys gets a fresh start.
             for (SDL_Keycode k : {SDLK_RETURN, SDLK_SPACE}) {
                 t.startAtHome();
                 screen.setUp(t);
                 t.key(SDLK_TAB);
                 // This shared pointer keeps the element alive even if the press closes its
                 // screen, so its name can still be printed below.
                 auto focused = t.input_.interaction().focused.lock();
                 ASSERT_TRUE(focused);
                 int presses = 0;
                 focused->GetComponent<engine::Button>()->onClick.AddListener([&presses] { ++presses; });
                 t.key(k);
                 EXPECT_EQ(presses, 1) << focused->name;
             }
         }},
        {"Escape: back", [](ScreenKeysTest& t, const Screen& screen) { t.key(SDLK_ESCAPE); screen.escapeDid(t); }},
        {"F11: full screen on and off", [](ScreenKeysTest&, const Screen&) {}}, // the window's own; the X test plays it
        {"F1 or ?: show or hide these keys",
         [](ScreenKeysTest& t, const Screen&) {
             // The help is still open here, because the loop below does not close it for this
             // line. F1 therefore hides it, and Shift with the slash key, which is the question
             // mark, shows it again.
             t.key(SDLK_F1);
             EXPECT_FALSE(t.input_.helpShown());
             t.key(SDLK_SLASH, KMOD_LSHIFT);
             EXPECT_TRUE(t.input_.helpShown());
         }},
        {"1: first chip", chip(SDLK_1, 0)},
        {"2: second chip", chip(SDLK_2, 1)},
        {"3: third chip", chip(SDLK_3, 2)},
        {"4: fourth chip", chip(SDLK_4, 3)},
        {"A: bet on the Ante",
         [](ScreenKeysTest& t, const Screen&) {
             // The set-up has already put a chip on the Ante, so the bet must exceed that amount
             // and not just zero.
             const auto before = t.table()->tableBets.betOf("AnteBox");
             t.key(SDLK_a);
             EXPECT_GT(t.table()->tableBets.betOf("AnteBox"), before);
         }},
        {"Q: bet on Queens Up",
         [](ScreenKeysTest& t, const Screen&) {
             t.key(SDLK_q);
             EXPECT_GT(t.table()->tableBets.betOf("QueensUp"), 0);
         }},
        {"D: deal",
         [](ScreenKeysTest& t, const Screen&) {
             t.key(SDLK_d);
             EXPECT_TRUE(t.table()->dealing);
         }},
        {"U: undo the last chip",
         [](ScreenKeysTest& t, const Screen&) {
             // The set-up placed a single chip on the Ante, so one undo has to bring it back to 0.
             t.key(SDLK_u);
             EXPECT_EQ(t.table()->tableBets.betOf("AnteBox"), 0);
         }},
        {"F: fold",
         [](ScreenKeysTest& t, const Screen&) {
             t.key(SDLK_f);
             EXPECT_TRUE(t.table()->isFold);
         }},
        {"P: play 1x",
         [](ScreenKeysTest& t, const Screen&) {
             t.key(SDLK_p);
             EXPECT_EQ(t.table()->tableBets.betOf("PlayBox"), t.table()->tableBets.betOf("AnteBox"));
         }},
        {"T: play 3x",
         [](ScreenKeysTest& t, const Screen&) {
             // Relies on the pair of aces dealt in the set-up, which allows the triple bet. With
             // an Ante of 5, the play bet would be 15.
             t.key(SDLK_t);
             EXPECT_EQ(t.table()->tableBets.betOf("PlayBox"), 3 * t.table()->tableBets.betOf("AnteBox"));
         }},
        {"C: clear the bets",
         [](ScreenKeysTest& t, const Screen&) {
             t.key(SDLK_c);
             // Clearing takes time to play out; after it the table must be empty and ready for a
             // new deal.
             t.wait(3);
             EXPECT_TRUE(t.table()->tableBets.empty());
             EXPECT_NE(sdl::KeyboardFocus::Reachable(t.eng(), "Deal"), nullptr);
         }},
        {"R: bet as last round",
         [](ScreenKeysTest& t, const Screen&) {
             // Starts from a finished round, whose Ante is the bet to repeat.
             t.key(SDLK_r);
             t.wait(3);
             EXPECT_GT(t.table()->tableBets.betOf("AnteBox"), 0);
             EXPECT_NE(sdl::KeyboardFocus::Reachable(t.eng(), "Deal"), nullptr);
         }},
    };

    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        startAtHome();
        // This first set-up only serves to read the help, whose lines depend on the screen.
        screen.setUp(*this);
        const std::vector<std::string> help = input_.helpLines(eng());
        ASSERT_FALSE(help.empty());
        for (const std::string& line : help) {
            SCOPED_TRACE(line);
            const auto check = checks.find(line);
            ASSERT_NE(check, checks.end()) << "a key the help lists has no check here";
            startAtHome();
            screen.setUp(*this);
            key(SDLK_F1); // the help as the player opens it
            ASSERT_TRUE(input_.helpShown());
            // Closes the help again before the check, except for lines that begin with F1. That
            // includes the F11 line, whose check presses nothing.
            if (line.rfind("F1", 0) != 0) key(SDLK_F1);
            check->second(*this, screen);
        }
    }
}

} // namespace

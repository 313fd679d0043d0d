/*
 * Feeds scripted command lines to a console front end and checks the printed text, the exit status
 * and the effect on a small scene built in code. The fixture registers and loads that scene, whose
 * buttons append to a shared list. Its run helper drives the engine over string streams until the
 * script ends or quits. Expected output follows the order in which the scene's elements are
 * created, so moving a Create call changes what the tests must compare with. The last test checks
 * the escaping of text without any engine.
 */
#include "frontends/console/ConsoleFrontEnd.h"
#include "frontends/console/ConsoleScreen.h"

#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

using namespace engine;
using console::ConsoleFrontEnd;
using console::ConsoleScreen;

namespace {

// A scene with a text, two controls of the same name (the later drawn on top), a hidden one,
// an input field and a kept overlay.
class Table : public Component {
public:
    // Neither pointer is owned. The scene builder fills both right after adding the component, and
    // Update uses them without a null check, so both must be set before the first frame.
    Text* status = nullptr;
    Text* clock = nullptr;
    void Update() override {
        // Nothing sets the text back, so "back" is still on the screen that a later show command
        // prints.
        if (engine().input().backPressed()) status->text = "back";
        // The cast drops the fraction, so 4.9 seconds reads "4".
        clock->text = std::to_string(static_cast<long>(engine().time()));
    }
};

class ConsoleTest : public ::testing::Test {
protected:
    Engine engine;
    // Filled by the button listeners in the order of the presses, so a test can check order and
    // repeats as well as which button was hit.
    std::vector<std::string> pressed;

    ConsoleTest() {
        engine.RegisterScene("GameScene", [this](Engine&, Element& root) {
            auto canvas = Element::Create("Canvas", &root);
            auto& table = canvas->AddComponent<Table>();
            // The line break and the quotes are there to be escaped: the listing has to keep this
            // text on one line.
            table.status = &Element::Create("Status", canvas.get())->AddComponent<Text>("line one\nsays \"hi\"");
            Element::Create("Card", canvas.get())->AddComponent<Image>().caption = "6s";
            Element::Create("CardBack", canvas.get())->AddComponent<Image>(); // face down: says nothing
            table.clock = &Element::Create("Clock", canvas.get())->AddComponent<Text>();
            // Two parents give the two Deal buttons different paths, while their shared last name
            // makes a plain "Deal" ambiguous. Upper is created later and so lies on top.
            auto lower = Element::Create("Lower", canvas.get());
            Element::Create("Deal", lower.get())->AddComponent<Button>().onClick.AddListener([this] { pressed.push_back("lower"); });
            auto upper = Element::Create("Upper", canvas.get());
            Element::Create("Deal", upper.get())->AddComponent<Button>().onClick.AddListener([this] { pressed.push_back("upper"); });
            auto hidden = Element::Create("Fold", canvas.get());
            hidden->AddComponent<Button>();
            hidden->SetActive(false);
            // Active but not interactable, so it is refused for another reason than the hidden
            // Fold, though with the same message.
            auto locked = Element::Create("Locked", canvas.get());
            locked->AddComponent<Button>().interactable = false;
            auto name = Element::Create("NameInput", canvas.get());
            auto& field = name->AddComponent<InputField>();
            // Starts empty and so gives no line in the listing until something has been typed into
            // the field.
            field.textComponent = &Element::Create("Text", name.get())->AddComponent<Text>();
            Element::Create("Empty", canvas.get())->AddComponent<Text>();
        });
        auto overlay = Element::Create("Toast");
        overlay->AddComponent<Text>("kept");
        // Marked as kept and moved under the kept root before the scene is loaded, so it is not
        // part of GameScene, yet the listing still shows it.
        engine.DontDestroyOnLoad(*overlay);
        overlay->SetParent(&engine.keptRoot());
        engine.LoadScene("GameScene");
    }

    // Runs the front end until the script or the session ends and returns all it printed. The
    // streams are new for each call, but the engine and the pressed list carry on from the state
    // before. The exit status is handed out only if a pointer is given.
    std::string run(const std::string& script, bool strict, int* status = nullptr) {
        std::istringstream in(script);
        std::ostringstream out;
        ConsoleFrontEnd frontEnd(in, out, ConsoleFrontEnd::Options{strict, false});
        int rc = engine.Run(frontEnd);
        if (status) *status = rc;
        return out.str();
    }
};

} // namespace

TEST_F(ConsoleTest, TheScreenListsTheSceneItsVisibleTextsEscapedAndItsPressableControlsInDrawOrder) {
    std::string out = run("", false);
    // The whole output is compared, so the missing lines count too: CardBack, Empty, the blank
    // name field, Fold and Locked print nothing. Texts and pictures come first in creation order,
    // then the kept Toast, then the controls.
    EXPECT_EQ(out,
              "scene GameScene\n"
              "text Canvas/Status \"line one\\nsays \\\"hi\\\"\"\n"
              "picture Canvas/Card \"6s\"\n"
              "text Canvas/Clock \"0\"\n"
              "text Toast \"kept\"\n"
              "control Canvas/Lower/Deal\n"
              "control Canvas/Upper/Deal\n");
}

TEST_F(ConsoleTest, PressTakesTheTopMostControlByItsWholePathOrItsLastNames) {
    // In turn: "Deal" fits both buttons and takes the upper one, the full path picks the lower,
    // and "Upper/Deal" the upper. "per/Deal" is the tail of "Upper/Deal" as characters but not as
    // whole names, so it presses nothing.
    run("press Deal\npress Canvas/Lower/Deal\npress Upper/Deal\npress per/Deal\n", false);
    EXPECT_EQ(pressed, (std::vector<std::string>{"upper", "lower", "upper"})) << "names match whole, never in part";
}

TEST_F(ConsoleTest, LetterCaseDecidesOnlyBetweenControlsThatDifferInIt) {
    engine.RegisterScene("CaseScene", [this](Engine&, Element& root) {
        // The listener copies only the pointer, which stays valid because it points to a string
        // literal.
        for (const char* name : {"play", "PLAY", "store"})
            Element::Create(name, &root)->AddComponent<Button>().onClick.AddListener([this, name] { pressed.push_back(name); });
    });
    engine.LoadScene("CaseScene");
    // "PLAY" and "play" each have an exact match. "Play" has none, so both fit and the later
    // created PLAY wins. "STORE" finds store as the only candidate, while "stor" is not a whole
    // name and fails.
    std::string out = run("press PLAY\npress play\npress Play\npress STORE\npress stor\n", false);
    EXPECT_EQ(pressed, (std::vector<std::string>{"PLAY", "play", "PLAY", "store"})) << out;
    EXPECT_NE(out.find("error no control \"stor\" to press"), std::string::npos);
}

TEST_F(ConsoleTest, AHashThatStartsAWordOutsideQuotesStartsAComment) {
    int status = -1;
    // Covers a comment at the start of a line, after spaces and after a tab, then a # inside a
    // word and one inside quotes, which must both survive.
    std::string out = run("# a whole line\n"
                          "   # indented\n"
                          "wait 4   # the loading screen moves on\n"
                          "press Deal\t# the upper one\n"
                          "press Deal#2\n"
                          "type \"#1 \\\"fan\\\" # still typed\"  # but not this\n",
                          true, &status);
    EXPECT_NE(out.find("text Canvas/Clock \"4\""), std::string::npos) << out;
    EXPECT_EQ(pressed, (std::vector<std::string>{"upper"}));
    EXPECT_NE(out.find("error no control \"Deal#2\" to press"), std::string::npos) << "a # inside a word is part of it";
    EXPECT_NE(out.find("text Canvas/NameInput/Text \"#1 \\\"fan\\\" # still typed\""), std::string::npos) << out;
    std::size_t screens = 0;
    for (auto at = out.find("scene "); at != std::string::npos; at = out.find("scene ", at + 1)) ++screens;
    // The four commands are wait, two presses and type. The failed press of Deal#2 prints a screen
    // as well, which makes 1 + 4 = 5.
    EXPECT_EQ(screens, 5u) << "the first screen and one per command; comment lines print nothing";
    EXPECT_EQ(status, 1) << "only the Deal#2 line failed";
}

TEST_F(ConsoleTest, AMissingControlOrUnknownCommandIsReportedAndTheSessionGoesOn) {
    int status = -1;
    // Fold is hidden, Locked cannot be used, dance is no command and soon is no number: four
    // errors, after which back still has to reach the scene.
    std::string out = run("press Fold\npress Locked\ndance\nwait soon\nback\nshow\n", false, &status);
    EXPECT_NE(out.find("error no control \"Fold\" to press\n"), std::string::npos);
    EXPECT_NE(out.find("error no control \"Locked\" to press\n"), std::string::npos);
    EXPECT_NE(out.find("error unknown command \"dance\""), std::string::npos);
    EXPECT_NE(out.find("error wait needs a number of seconds"), std::string::npos);
    EXPECT_NE(out.find("text Canvas/Status \"back\""), std::string::npos) << "commands after the errors still ran";
    // Without strict mode errors are only printed and the status stays 0.
    EXPECT_EQ(status, 0);
}

TEST_F(ConsoleTest, StrictModeExitsNonZeroAfterAnError) {
    // Starts at the value that is not expected, so a run that left it alone would fail the check;
    // the tests that expect 0 start at -1 for the same reason.
    int status = 0;
    run("press Nowhere\nshow\n", true, &status);
    EXPECT_EQ(status, 1);
}

TEST_F(ConsoleTest, StrictModeExitsZeroWhenEveryCommandWorked) {
    int status = -1;
    run("press Deal\nshow\nquit\n", true, &status);
    EXPECT_EQ(status, 0);
}

TEST_F(ConsoleTest, WaitAdvancesVirtualTimeAndTypeFillsTheOnlyVisibleField) {
    // Two hours pass on the engine's own clock without real waiting. The type command names no
    // field, which works because only one is visible. The show after quit must have no effect.
    std::string out = run("wait 7200\ntype Ann\nquit\nshow\n", true);
    EXPECT_NE(out.find("text Canvas/Clock \"7200\""), std::string::npos);
    EXPECT_NE(out.find("text Canvas/NameInput/Text \"Ann\""), std::string::npos);
    // Takes the last screen header and the first line with the typed name, and subtracts the
    // lengths of the header and the three lines between them. The two agree only if the screen
    // printed after typing is the last one; a show run after quit would add a later header.
    EXPECT_EQ(out.rfind("scene GameScene"), out.find("text Canvas/NameInput/Text") - std::string("scene GameScene\n").size() -
                                                 std::string("text Canvas/Status \"line one\\nsays \\\"hi\\\"\"\n").size() -
                                                 std::string("picture Canvas/Card \"6s\"\n").size() -
                                                 std::string("text Canvas/Clock \"7200\"\n").size())
        << "nothing is read after quit";
    EXPECT_TRUE(engine.quitRequested());
}

TEST(ConsoleScreenTest, EscapingKeepsEveryLineOnOneLine) {
    // The backslash itself is doubled, so a real line break and a typed backslash followed by n
    // stay distinct in the output. The byte 1 has no short form and becomes \x with two hex
    // digits.
    EXPECT_EQ(ConsoleScreen::escape("a\\b\"c\nd\te\r\x01"), "a\\\\b\\\"c\\nd\\te\\r\\x01");
}

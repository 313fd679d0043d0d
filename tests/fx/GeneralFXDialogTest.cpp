/*
 * Asks fx for dialogs in a fixture scene, moves engine time with Tick and Advance, then checks the
 * canvas, the recorded sounds and counters raised by the callbacks. In a dialog, child 0 holds the
 * message, children 1 and 2 the yes and no answers, and child 3 the single answer of a notice.
 * Passing a no callback is what makes a dialog a question. Tests tick or advance after asking,
 * before they look a dialog up or answer it.
 */
#include "shell/ShellFixture.h"

#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "fx/ExitDialog.h"

namespace {

using GeneralFXDialogTest = ShellFixture;

std::string messageOf(engine::Element& dialog) { return dialog.child(0)->GetComponent<engine::Text>()->text; }

TEST_F(GeneralFXDialogTest, TheSceneServiceIsTheSharedInstance) {
    EXPECT_EQ(GeneralFX::instance, fx);
    // Destroying the engine takes the scene and its service along, so from here fx must not be
    // dereferenced; only the static pointer can still be examined.
    eng.reset();
    EXPECT_EQ(GeneralFX::instance, nullptr);
}

TEST_F(GeneralFXDialogTest, ADialogSitsOnTopOfTheCanvasWithItsMessageAndPlaysPopup) {
    fx->ShowDialog("Are you sure you want to exit?", false, [] {}, [] {});
    eng->Tick();
    engine::Element* dialog = find("Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parent(), canvas);
    EXPECT_EQ(dialog->siblingIndex(), canvas->childCount() - 1);
    EXPECT_EQ(dialog->localPosition.x, 0);
    EXPECT_EQ(messageOf(*dialog), "Are you sure you want to exit?");
    EXPECT_TRUE(dialog->child(1)->activeSelf());
    EXPECT_TRUE(dialog->child(2)->activeSelf());
    EXPECT_FALSE(dialog->child(3)->activeSelf());
    EXPECT_EQ(audio->TimesStarted("popup"), 1);
}

TEST_F(GeneralFXDialogTest, AnUnansweredDialogVanishesAfterTenSecondsWithoutCallingBack) {
    int calls = 0;
    fx->ShowDialog("Question", false, [&] { ++calls; }, [&] { ++calls; });
    // 9.9 and then 0.2 more seconds put the two checks at 9.9 and 10.1, either side of the
    // ten-second limit.
    eng->Advance(9.9);
    EXPECT_NE(find("Dialog"), nullptr);
    eng->Advance(0.2);
    EXPECT_EQ(find("Dialog"), nullptr);
    EXPECT_EQ(calls, 0);
}

TEST_F(GeneralFXDialogTest, EachAnswerRunsItsOwnCallbackThenClosesTheDialog) {
    struct Case { const char* answer; int yes, no; };
    for (const Case c : {Case{"yes", 1, 0}, Case{"no", 0, 1}}) {
        SCOPED_TRACE(c.answer);
        int yes = 0, no = 0;
        // The recorder is shared by both passes; without clearing it the second pass would count
        // two button clicks instead of one.
        audio->Clear();
        fx->ShowDialog("Question", false, [&] { ++yes; }, [&] { ++no; });
        eng->Tick();
        press(c.answer);
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(no, c.no);
        EXPECT_EQ(find("Dialog"), nullptr);
        EXPECT_EQ(audio->TimesStarted("buttonclick"), 1);
        eng->Advance(11); // the pending timed removal finds nothing left to do
        EXPECT_EQ(yes + no, 1);
    }
}

TEST_F(GeneralFXDialogTest, WithoutANoCallbackTheDialogHasOneAnswerThatRunsYes) {
    int yes = 0;
    // Leaving out the no callback hides the answer pair and shows child 3, which still answers to
    // "yes".
    fx->ShowDialog("Congratulations!", true, [&] { ++yes; });
    eng->Tick();
    engine::Element* dialog = find("Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->child(1)->activeSelf());
    EXPECT_FALSE(dialog->child(2)->activeSelf());
    ASSERT_TRUE(dialog->child(3)->activeSelf());
    EXPECT_EQ(dialog->child(3)->localPosition.y, dialog->child(1)->localPosition.y);
    EXPECT_EQ(dialog->GetComponent<engine::Image>()->sprite, fx->EmptyDialogSprite);
    EXPECT_EQ(find("no"), nullptr);

    press("yes");
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(find("Dialog"), nullptr);
}

TEST_F(GeneralFXDialogTest, AnEmptyYesCallbackJustClosesTheDialog) {
    int no = 0;
    fx->ShowDialog("Question", false, nullptr, [&] { ++no; });
    eng->Tick();
    press("yes");
    // A null yes callback must not fall through to the no callback either.
    EXPECT_EQ(no, 0);
    EXPECT_EQ(find("Dialog"), nullptr);
}

TEST_F(GeneralFXDialogTest, AnAnswerOtherThanYesOrNoIsIgnored) {
    int calls = 0;
    fx->ShowDialog("Question", false, [&] { ++calls; }, [&] { ++calls; });
    eng->Tick();
    // Neither button sends "maybe", so the handler is called directly; the tick after it gives a
    // wrongly started close time to show.
    find("Dialog")->GetComponent<ExitDialog>()->OnButtonClick("maybe");
    eng->Tick();
    EXPECT_NE(find("Dialog"), nullptr);
    EXPECT_EQ(calls, 0);
}

TEST_F(GeneralFXDialogTest, TheLatestDialogIsDrawnOnTop) {
    // Both dialogs omit the no callback, since a second question would be refused while the first
    // is open.
    fx->ShowDialog("first", false, [] {});
    eng->Tick();
    fx->ShowDialog("second", false, [] {});
    eng->Tick();
    engine::Element* top = canvas->child(canvas->childCount() - 1);
    EXPECT_EQ(messageOf(*top), "second");
}

TEST_F(GeneralFXDialogTest, TheSocialLoginQuestionGoesAfterSevenSeconds) {
    int yes = 0;
    fx->ShowFacebookDialog("To use this feature you need to login with Facebook, would you like to login now?",
                           [&] { ++yes; }, [] {});
    // The checks fall at 6.9 and 7.1 seconds, so this dialog has its own limit, shorter than the
    // ten seconds of ShowDialog.
    eng->Advance(6.9);
    ASSERT_NE(find("FacebookDialog"), nullptr);
    EXPECT_TRUE(find("FacebookDialog")->child(2)->activeSelf()); // two answers
    eng->Advance(0.2);
    EXPECT_EQ(find("FacebookDialog"), nullptr);
    EXPECT_EQ(yes, 0);
}

} // namespace

namespace {

// The search starts at the scene root, so a dialog is listed even when it is not under the canvas.
// Results keep the order of the search, which the expected vectors rely on.
std::vector<std::string> openDialogs(engine::Engine& eng) {
    std::vector<std::string> out;
    for (ExitDialog* d : eng.sceneRoot().GetComponentsInChildren<ExitDialog>()) out.push_back(messageOf(d->element()));
    return out;
}

TEST_F(GeneralFXDialogTest, TheBackKeyAnswersAQuestionNoAndClosesANoticeWithoutItsCallback) {
    struct Case { bool question; int yes, no; };
    // Back on a question counts as no, giving yes 0 and no 1; back on a notice runs nothing, so
    // both stay 0 even though its yes callback is set.
    for (const Case c : {Case{true, 0, 1}, Case{false, 0, 0}}) {
        SCOPED_TRACE(c.question ? "question" : "notice");
        int yes = 0, no = 0;
        if (c.question) fx->ShowDialog("Question", false, [&] { ++yes; }, [&] { ++no; });
        else fx->ShowDialog("Notice", true, [&] { ++yes; });
        eng->Tick();
        // This pointer is good only until the back key is handled, because that removes the
        // dialog.
        auto* dialog = find("Dialog")->GetComponent<ExitDialog>();
        EXPECT_EQ(dialog->firstFocus, find("Dialog")->child(c.question ? 2 : 3)) << "the focus starts on NO, or on OK";
        eng->input().PressBack();
        eng->Tick();
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(no, c.no);
        EXPECT_EQ(find("Dialog"), nullptr);
    }
}

TEST_F(GeneralFXDialogTest, AQuestionWhileAnotherIsOpenIsRefusedButItsAnswerMayAskTheNext) {
    // The yes callback asks the next question from inside the answer, so the answered dialog must
    // stop counting as open before its callback runs, or the 1M question would be refused.
    fx->ShowDialog("Buy 100K chips?", false, [&] { fx->ShowDialog("Buy 1M chips?", false, [] {}, [] {}); }, [] {});
    // No tick has run since the first question, so the refusal has to work before that dialog has
    // even had a frame.
    fx->ShowDialog("Buy 250K chips?", false, [] {}, [] {});
    fx->ShowDialog("You have recieved $500 Chips", true, [] {}); // a notice may come over it
    eng->Tick();
    EXPECT_EQ(openDialogs(*eng), (std::vector<std::string>{"Buy 100K chips?", "You have recieved $500 Chips"}));
    eng->input().PressBack(); // closes the notice on top
    eng->Tick();
    press("yes");
    EXPECT_EQ(openDialogs(*eng), std::vector<std::string>{"Buy 1M chips?"});
}

} // namespace

/*
 * Checks the notices GeneralFX puts into a panel: toasts, pop-ups with a time of their own, their
 * texts and sounds, and the ways to dismiss them early. Most tests show one, let a frame run, find
 * it by name and then look just before and just after the moment it should go. The rating pop-up
 * is the exception, as it has no such moment. The fading test works on the Toast component itself,
 * setting its fields before starting it.
 */
#include "shell/ShellFixture.h"

#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "fx/Toast.h"

namespace {

using GeneralFXPopUpTest = ShellFixture;

// Toasts and pop-ups alike keep their message in the first child, which must have a Text.
std::string firstChildText(engine::Element& element) { return element.child(0)->GetComponent<engine::Text>()->text; }

TEST_F(GeneralFXPopUpTest, AToastShowsItsMessageInThePanelForItsDuration) {
    fx->ShowToast("You are not connected to Internet", 2, toastPanel);
    eng->Tick();
    engine::Element* toast = find("Toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->parent(), toastPanel);
    EXPECT_EQ(firstChildText(*toast), "You are not connected to Internet");
    EXPECT_EQ(audio->TimesStarted("popup"), 1);
    // The time comes from the caller here: with 2 seconds the toast is there at 1.9 and gone at
    // 2.1.
    eng->Advance(1.9);
    EXPECT_NE(find("Toast"), nullptr);
    eng->Advance(0.2);
    EXPECT_EQ(find("Toast"), nullptr);
}

TEST_F(GeneralFXPopUpTest, EachFixedPopUpGoesAfterItsOwnTime) {
    struct Case { const char* name; double seconds; std::function<void()> show; };
    const std::vector<Case> cases = {
        {"NoInternetPopUp", 6, [&] { fx->ShowNoInternetPopUp(toastPanel); }},
        {"TableUnlockedPopUp", 6, [&] { fx->ShowLvlUnlockpop(toastPanel); }},
        {"RewardPopUp", 4.5, [&] { fx->ShowRewarCompletePop(toastPanel, "Reward complete"); }},
        {"LevelUpPopUp", 4, [&] { fx->ShowLvlUpPop(toastPanel, "5,000"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        eng->Tick();
        ASSERT_NE(find(c.name), nullptr);
        EXPECT_EQ(find(c.name)->parent(), toastPanel);
        // For the reward pop-up's 4.5 seconds this looks after 4.4 and again after 4.6, leaving a
        // margin for the frame length.
        eng->Advance(c.seconds - 0.1);
        EXPECT_NE(find(c.name), nullptr);
        eng->Advance(0.2);
        EXPECT_EQ(find(c.name), nullptr);
    }
}

TEST_F(GeneralFXPopUpTest, TheLevelUpPopUpShowsTheBonusAsChipsWithItsOwnSound) {
    fx->ShowLvlUpPop(toastPanel, "5,000");
    eng->Tick();
    // The bonus arrives as ready text; the pop-up only puts the dollar sign and the word around
    // it.
    EXPECT_EQ(firstChildText(*find("LevelUpPopUp")), "$5,000 CHIPS");
    EXPECT_EQ(audio->TimesStarted("leveluppop"), 1);
    // Checked before the reward pop-up is shown, so a sound of that one cannot affect the count.
    EXPECT_EQ(audio->TimesStarted("popup"), 0);
    fx->ShowRewarCompletePop(toastPanel, "You reached level 10");
    eng->Tick();
    EXPECT_EQ(firstChildText(*find("RewardPopUp")), "You reached level 10");
}

TEST_F(GeneralFXPopUpTest, TheCloseControlRemovesTheNoInternetAndTableUnlockedPopUpsAtOnce) {
    for (const char* name : {"NoInternetPopUp", "TableUnlockedPopUp"}) {
        SCOPED_TRACE(name);
        // Made a string because comparing two character pointers would compare addresses, not
        // letters.
        if (std::string(name) == "NoInternetPopUp") fx->ShowNoInternetPopUp(toastPanel);
        else fx->ShowLvlUnlockpop(toastPanel);
        eng->Tick();
        press("close");
        EXPECT_EQ(find(name), nullptr);
    }
}

TEST_F(GeneralFXPopUpTest, TheRatingPopUpStaysUntilClosedByItsOwnControls) {
    fx->ShowRatingPopUp(toastPanel);
    // Ten times the longest fixed pop-up time, so a timed removal would have shown.
    eng->Advance(60);
    EXPECT_NE(find("RatingPopUp"), nullptr);
}

TEST_F(GeneralFXPopUpTest, AStartedToastFadesInHoldsAndFadesOutBeforeRemovingItself) {
    // Thirty seconds keeps the timed removal out of the way: the test is over in about two, so the
    // toast can only have gone by its own fade.
    fx->ShowToast("hello", 30, toastPanel);
    eng->Tick();
    const auto toast = find("Toast")->shared(); // keeps the components readable after removal
    auto* fade = toast->GetComponent<Toast>();
    auto* background = toast->GetComponent<engine::Image>();
    fade->duration = 1;
    background->color.a = 0;
    eng->Tick();
    fade->curToastColor.a = 0;
    fade->curTextColor.a = 0;
    const float startY = toast->localPosition.y;
    fade->startToast();

    // Counted from startToast, the checks fall at 0.1, 0.4, 1.4 and 1.8 seconds. With a
    // quarter-second fade, 0.1 gives an alpha near 0.4, inside the bounds below; the hold of 1
    // second then ends at about 1.25.
    eng->Advance(0.1);
    EXPECT_GT(background->color.a, 0.2f);
    EXPECT_LT(background->color.a, 0.6f);
    EXPECT_LT(toast->localPosition.y, startY); // slides down while fading
    eng->Advance(0.3);                         // fully in after a quarter second
    EXPECT_FALSE(fade->fadingIn);
    EXPECT_FALSE(fade->fadingOut);
    eng->Advance(1.0);                         // the hold has ended
    EXPECT_TRUE(fade->fadingOut);
    eng->Advance(0.4);
    EXPECT_EQ(find("Toast"), nullptr);
}

TEST_F(GeneralFXPopUpTest, PressingAToastDismissesItEarly) {
    fx->ShowToast("hello", 30, toastPanel);
    eng->Tick();
    press("Toast");
    // Half a second leaves room for a fade, yet is far from the thirty the toast was given.
    eng->Advance(0.5);
    EXPECT_EQ(find("Toast"), nullptr);
}

} // namespace

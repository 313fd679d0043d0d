#include "shell/ShellFixture.h"

#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "fx/Toast.h"

namespace {

using GeneralFXPopUpTest = ShellFixture;

std::string firstChildText(engine::Element& element) { return element.child(0)->GetComponent<engine::Text>()->text; }

TEST_F(GeneralFXPopUpTest, AToastShowsItsMessageInThePanelForItsDuration) {
    fx->ShowToast("You are not connected to Internet", 2, toastPanel);
    eng->tick();
    engine::Element* toast = find("Toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->parent(), toastPanel);
    EXPECT_EQ(firstChildText(*toast), "You are not connected to Internet");
    EXPECT_EQ(audio->timesStarted("popup"), 1);
    eng->advance(1.9);
    EXPECT_NE(find("Toast"), nullptr);
    eng->advance(0.2);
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
        eng->tick();
        ASSERT_NE(find(c.name), nullptr);
        EXPECT_EQ(find(c.name)->parent(), toastPanel);
        eng->advance(c.seconds - 0.1);
        EXPECT_NE(find(c.name), nullptr);
        eng->advance(0.2);
        EXPECT_EQ(find(c.name), nullptr);
    }
}

TEST_F(GeneralFXPopUpTest, TheLevelUpPopUpShowsTheBonusAsChipsWithItsOwnSound) {
    fx->ShowLvlUpPop(toastPanel, "5,000");
    eng->tick();
    EXPECT_EQ(firstChildText(*find("LevelUpPopUp")), "$5,000 CHIPS");
    EXPECT_EQ(audio->timesStarted("leveluppop"), 1);
    EXPECT_EQ(audio->timesStarted("popup"), 0);
    fx->ShowRewarCompletePop(toastPanel, "You reached level 10");
    eng->tick();
    EXPECT_EQ(firstChildText(*find("RewardPopUp")), "You reached level 10");
}

TEST_F(GeneralFXPopUpTest, TheCloseControlRemovesTheNoInternetAndTableUnlockedPopUpsAtOnce) {
    for (const char* name : {"NoInternetPopUp", "TableUnlockedPopUp"}) {
        SCOPED_TRACE(name);
        if (std::string(name) == "NoInternetPopUp") fx->ShowNoInternetPopUp(toastPanel);
        else fx->ShowLvlUnlockpop(toastPanel);
        eng->tick();
        press("close");
        EXPECT_EQ(find(name), nullptr);
    }
}

TEST_F(GeneralFXPopUpTest, TheRatingPopUpStaysUntilClosedByItsOwnControls) {
    fx->ShowRatingPopUp(toastPanel);
    eng->advance(60);
    EXPECT_NE(find("RatingPopUp"), nullptr);
}

TEST_F(GeneralFXPopUpTest, AStartedToastFadesInHoldsAndFadesOutBeforeRemovingItself) {
    fx->ShowToast("hello", 30, toastPanel);
    eng->tick();
    const auto toast = find("Toast")->shared(); // keeps the components readable after removal
    auto* fade = toast->GetComponent<Toast>();
    auto* background = toast->GetComponent<engine::Image>();
    fade->duration = 1;
    background->color.a = 0;
    eng->tick();
    fade->curToastColor.a = 0;
    fade->curTextColor.a = 0;
    const float startY = toast->localPosition.y;
    fade->startToast();

    eng->advance(0.1);
    EXPECT_GT(background->color.a, 0.2f);
    EXPECT_LT(background->color.a, 0.6f);
    EXPECT_LT(toast->localPosition.y, startY); // slides down while fading
    eng->advance(0.3);                         // fully in after a quarter second
    EXPECT_FALSE(fade->fadingIn);
    EXPECT_FALSE(fade->fadingOut);
    eng->advance(1.0);                         // the hold has ended
    EXPECT_TRUE(fade->fadingOut);
    eng->advance(0.4);
    EXPECT_EQ(find("Toast"), nullptr);
}

TEST_F(GeneralFXPopUpTest, PressingAToastDismissesItEarly) {
    fx->ShowToast("hello", 30, toastPanel);
    eng->tick();
    press("Toast");
    eng->advance(0.5);
    EXPECT_EQ(find("Toast"), nullptr);
}

} // namespace

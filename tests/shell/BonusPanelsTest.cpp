// The three bonus panels built as the home screen builds them, driven by presses on the virtual
// clock: each pays once however it is pressed, and only when it is due.
#include "shell/ShellFixture.h"

#include "cards/Random.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "profile/BonusTables.h"
#include "profile/GameRewards.h"
#include "profile/PlayerTimeStamps.h"
#include "profile/SpinWheelTurns.h"
#include "profile/StoredText.h"
#include "scenes/home/BonusPanelBuilder.h"
#include "scenes/home/MysteryGiftPanelBuilder.h"
#include "scenes/home/SpinWheelPanelBuilder.h"
#include "shell/HomeSceneBouns.h"
#include "shell/MysteryGiftAnimation.h"
#include "shell/SpinWheelAnimation.h"

#include <algorithm>
#include <set>

namespace {

// Whole-number draws give `turns` for the wheel's draw (15..24) and the range's low end otherwise.
class WheelRandom : public Custom::RandomSource {
public:
    explicit WheelRandom(int turns) : turns_(turns) {}
    // The wheel's draw is recognised only by its bounds, 15 and 25. If the wheel asked for another
    // range, this would quietly return the low end instead of the chosen turns.
    int Range(int minInclusive, int maxExclusive) override {
        return minInclusive == 15 && maxExclusive == 25 ? turns_ : minInclusive;
    }
    float Range(float minInclusive, float) override { return minInclusive; }

private:
    int turns_;
};

// Prepares a player for whom all three bonuses are due, and records toasts while time passes,
// since a toast may be gone again by the time a test looks.
class BonusPanelsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Due times are measured on the engine's virtual clock, so waiting out a delay costs no
        // real time.
        PlayerTimeStamps::SetClock([this] { return eng->now(); });
        LocalPlayer::balance = 1000;
        // Dates long past make each bonus due at once; a test that needs a second pay-out has to
        // set its date back again.
        LocalPlayer::lastBounsTime = "2000-01-01 00:00:00";
        LocalPlayer::SpinWheelTime = "2000-01-01 00:00:00";
        LocalPlayer::MystryTime = "2000-01-01 00:00:00";
    }
    void TearDown() override {
        seen.clear(); // the toasts go with the engine
        ShellFixture::TearDown();
    }
    // Lets time pass, noting every toast that appears on the way.
    void run(double seconds) {
        // The end is a point on the engine's clock, reached tick by tick. Looking at the toast
        // panel after each tick catches toasts that come and go within one call.
        const double until = eng->realtimeSinceStartup() + seconds;
        while (eng->realtimeSinceStartup() < until) {
            eng->Tick();
            for (int i = 0; i < toastPanel->childCount(); ++i) {
                auto toast = toastPanel->childPtr(i);
                // Toasts are told apart by identity, not by text, so the same message shown twice
                // is recorded twice and a double pay-out cannot hide.
                if (std::find(seen.begin(), seen.end(), toast) != seen.end()) continue;
                seen.push_back(toast);
                if (auto* text = toast->GetComponentInChildren<engine::Text>(true)) shownToasts.push_back(text->text);
            }
        }
    }
    const std::vector<std::string>& toasts() const { return shownToasts; }

    // Holds the toasts themselves, which keeps their addresses from being reused by later ones and
    // mistaken for toasts already noted.
    std::vector<std::shared_ptr<engine::Element>> seen;
    std::vector<std::string> shownToasts;
    // A control that cannot be found, or that has no button, counts as not pressable.
    bool pressable(std::string_view name) const {
        auto* control = find(name);
        auto* button = control ? control->GetComponent<engine::Button>() : nullptr;
        return button && button->pressable();
    }
};

// Presses the bonus several times during one roll and counts what was paid in four places: the
// balance, the reward counter, the toasts and the stored time.
TEST_F(BonusPanelsTest, TheSlotBonusPaysTheWinLineOnceWhateverIsPressedDuringTheRoll) {
    auto& bonus = BonusPanelBuilder::Build(*canvas);
    bonus.ToastPanel = toastPanel;
    eng->Tick();
    bonus.Display();
    ASSERT_EQ(bonus.contentPage->childCount(), 1 + HomeSceneBouns::StripEntries);
    int shown = 0;
    // activeSelf is added as 0 or 1, so the sum is the number of visible entries.
    for (int i = 0; i < bonus.contentPage->childCount(); ++i) shown += bonus.contentPage->child(i)->activeSelf();
    EXPECT_EQ(shown, 3) << "only the reel window's entries show";
    EXPECT_EQ(bonus.SlotImage->caption, "") << "which entry pays is told only once the reel stops";

    press("bouns");
    run(0.5);
    press("bouns");
    bonus.Display(); // the home screen's control pressed again mid-roll
    press("bouns");
    run(4);
    // Read only after the roll, then used as the expected value for the text, the caption, the
    // balance and the toast, so the test holds for whichever amount was drawn.
    const std::int64_t win = bonus.lastAmount();
    EXPECT_EQ(bonus.contentPage->child(HomeSceneBouns::WinEntry)->GetComponent<engine::Text>()->text, "$" + std::to_string(win));
    EXPECT_EQ(bonus.SlotImage->caption, "win line: $" + std::to_string(win)) << "the console's words for the win line";
    EXPECT_GE(win, 2000);
    EXPECT_EQ(LocalPlayer::balance, 1000 + win);
    EXPECT_EQ(GameRewards::RewardsTaskVariable.BonusCount, 1);
    EXPECT_EQ(toasts(), std::vector<std::string>{"You won $" + std::to_string(win)});
    EXPECT_EQ(platform::StoredSettings::instance().GetString("_lastBouns"), LocalPlayer::lastBounsTime);
    EXPECT_TRUE(bonus.isActive);
    // A little over the 3 s, so that the closing falls inside the run; the balance is checked once
    // more because closing must not pay again.
    run(3.1);
    EXPECT_FALSE(bonus.isActive) << "closed 3 s after the pay-out";
    EXPECT_EQ(LocalPlayer::balance, 1000 + win);
}

TEST_F(BonusPanelsTest, TheWheelSettlesOnAWholeSegmentAndPaysItOnce) {
    // Fixes the turn count at 15, the lowest the wheel can draw, and makes the other draws take
    // their low end, so the spin is the same in each run.
    Custom::Random::SetInstance(std::make_shared<WheelRandom>(15));
    auto& wheel = SpinWheelPanelBuilder::Build(*canvas);
    wheel.ToastPanel = toastPanel;
    wheel.Display();
    eng->Tick();
    EXPECT_EQ(wheel.SpinWheelText[6]->text, "12000");
    auto& picture = *wheel.element().GetComponent<engine::Image>();
    EXPECT_EQ(picture.caption, "pointer on " + wheel.SpinWheelText[0]->text) << "at rest the pointer marks segment 0";
    press("spin");
    EXPECT_EQ(wheel.RandomVal, 15);
    run(0.1);
    // Neither opening the panel again nor calling the handler directly may restart the spin or
    // lead to a second payment.
    wheel.Display(); // opened again mid-spin
    wheel.OnSpinButtonClicked();
    run(30);
    // The angle is a float, so it is rounded before the test for whole segments; cutting it off
    // could turn 89.99 into 89.
    const int degrees = static_cast<int>(std::lround(wheel.element().localEulerZ));
    EXPECT_EQ(degrees % 30, 0);
    // Twelve segments of 30 degrees: 90 gives segment 3, and a full 360 gives 12, which wraps to
    // segment 0.
    const int slot = degrees / 30 % 12;
    EXPECT_EQ(wheel.lastAmount(), BonusTables::SpinWheelRow(1)[static_cast<std::size_t>(slot)]);
    EXPECT_EQ(picture.caption, "pointer on " + std::to_string(wheel.lastAmount()));
    EXPECT_EQ(LocalPlayer::balance, 1000 + wheel.lastAmount());
    EXPECT_EQ(toasts(), std::vector<std::string>{"You Won " + std::to_string(wheel.lastAmount())});
    EXPECT_FALSE(wheel.isActive) << "the closing animation hid the panel";
    EXPECT_TRUE((audio->TimesStarted("spinwheelslow") > 0));

    // A day has not passed: opening it again offers no spin.
    wheel.Display();
    eng->Tick();
    EXPECT_FALSE(pressable("spin"));
    // Calls the handler past the disabled button: the handler itself has to refuse, not only the
    // control.
    wheel.OnSpinButtonClicked();
    run(5);
    EXPECT_EQ(LocalPlayer::balance, 1000 + wheel.lastAmount());
}

// The segment drawn, whatever the turn count and wherever the wheel stands, is the one it stops on and pays.
class TargetRandom : public Custom::RandomSource {
public:
    TargetRandom(int turns, int segment) : turns_(turns), segment_(segment) {}
    // Serves two draws told apart by their bounds: 15 to 25 is the turn count, 0 to 12 the
    // segment. Others get their low end.
    int Range(int minInclusive, int maxExclusive) override {
        if (minInclusive == 15 && maxExclusive == 25) return turns_;
        return minInclusive == 0 && maxExclusive == 12 ? segment_ : minInclusive;
    }
    float Range(float minInclusive, float) override { return minInclusive; }

private:
    int turns_, segment_;
};

TEST_F(BonusPanelsTest, EveryWheelSegmentCanBeWonFromWhereverTheWheelStands) {
    auto& wheel = SpinWheelPanelBuilder::Build(*canvas);
    wheel.ToastPanel = toastPanel;
    std::int64_t paid = 0;
    // Each of the twelve segments occurs once, out of order, and the same wheel is used
    // throughout, so each spin starts from where the last one stopped and covers a different
    // distance.
    for (int segment : {11, 0, 9, 3, 8, 6, 1, 10, 2, 7, 4, 5}) {
        // Varies the turns within the allowed 15 to 24 along with the segment: segment 9 gets 24,
        // segment 10 gets 15, segment 11 gets 16.
        Custom::Random::SetInstance(std::make_shared<TargetRandom>(15 + segment % 10, segment));
        // The previous spin used up the day's turn, so the date is set back to make the wheel due
        // again.
        LocalPlayer::SpinWheelTime = "2000-01-01 00:00:00";
        wheel.Display();
        eng->Tick();
        press("spin");
        run(30);
        EXPECT_EQ(SpinWheelTurns::SegmentOfAngle(wheel.element().localEulerZ), segment);
        EXPECT_EQ(wheel.lastAmount(), BonusTables::SpinWheelRow(1)[static_cast<std::size_t>(segment)]) << "segment " << segment;
        paid += wheel.lastAmount();
    }
    // The sum over all the spins shows that none paid twice and none was left out, which the
    // checks on the last amount alone would not.
    EXPECT_EQ(LocalPlayer::balance, 1000 + paid);
}

TEST_F(BonusPanelsTest, CancellingTheWheelThenPressingSpinDoesNotSpin) {
    auto& wheel = SpinWheelPanelBuilder::Build(*canvas);
    wheel.Display();
    eng->Tick();
    press("SpinWheelCancelButton");
    // The handler is called directly after the cancel, as a late press would do; the angle still
    // at 0 shows that no spin began.
    wheel.OnSpinButtonClicked();
    run(5);
    EXPECT_FLOAT_EQ(wheel.element().localEulerZ, 0);
    EXPECT_EQ(LocalPlayer::balance, 1000);
    EXPECT_FALSE(wheel.isActive);
}

// The animation's pictures are decoration: with frames missing and no coins to fly, the chest
// still has to open, pay and close.
TEST_F(BonusPanelsTest, AChestWithFewFramesAndNoCoinsStillPaysOnceFromTheLevelOneRow) {
    auto& gift = MysteryGiftPanelBuilder::Build(*canvas);
    gift.ToastPanel = toastPanel;
    gift.MystryGift.resize(3);
    gift.Coins.clear();
    // The seed makes the drawn amount repeatable. The test does not name that amount but accepts
    // any value of the level one row.
    Custom::Random::Seed(5);
    gift.Display();
    run(0.5);
    gift.Display(); // pressed again while the chest is open
    run(8);
    // The amounts a level one player can win; a value from another level's row would fall outside
    // the set or fail the balance check.
    const std::set<std::int64_t> levelOne{2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000};
    EXPECT_TRUE(levelOne.count(gift.lastAmount())) << gift.lastAmount();
    EXPECT_EQ(gift.element().GetComponent<engine::Image>()->caption, "chest opened: " + std::to_string(gift.lastAmount()));
    EXPECT_EQ(LocalPlayer::balance, 1000 + gift.lastAmount());
    EXPECT_EQ(GameRewards::RewardsTaskVariable.mysterycount, 1);
    EXPECT_EQ(toasts(), std::vector<std::string>{"You Won " + std::to_string(gift.lastAmount())});
    EXPECT_FALSE(gift.isActive);
    // Checked besides isActive, because the animation has to have ended as well as the panel being
    // hidden.
    EXPECT_FALSE(gift.showing());
}

// Looks twice for elements named Coin: in flight at 2.2 s, and after eight more seconds, when none
// may be left behind in the panel.
TEST_F(BonusPanelsTest, TheChestsCoinsFlyToTheBalanceAndAreGone) {
    auto& gift = MysteryGiftPanelBuilder::Build(*canvas);
    // Stands in for the home screen's balance display and has to outlive the animation, because
    // the gift is given only a plain pointer to it.
    auto target = SceneKit::Panel(canvas, "Balance", {-600, 400, 0}, {100, 40}, nullptr);
    gift.ChipDestination = target.get();
    gift.Display();
    run(2.2);
    const auto coins = gift.Panel->GetComponentsInChildren<engine::Image>();
    EXPECT_GT(std::count_if(coins.begin(), coins.end(), [](auto* image) { return image->element().name == "Coin"; }), 0);
    run(8);
    for (auto* image : gift.Panel->GetComponentsInChildren<engine::Image>(true)) EXPECT_NE(image->element().name, "Coin");
    EXPECT_TRUE((audio->TimesStarted("cheatbox") > 0));
}

} // namespace

// The real home screen, booted headless: its dispatch, back key, countdown, rating prompt, gift
// badge, profile editor, store, settings and the exit question.
#include "scenes/SceneFixture.h"

#include "platform/PurchaseService.h"
#include "platform/Clipboard.h"
#include "platform/RecordingClipboard.h"
#include "platform/ScriptedPurchaseService.h"
#include "platform/SocialScriptedSdk.h"
#include "online/CoreFaceBook.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"
#include "profile/GameRewards.h"
#include "profile/PlayerTimeStamps.h"
#include "platform/LocalDateTime.h"
#include "platform/engine/Image.h"
#include "shell/HomeSceneBouns.h"
#include "online/HomeSceneGift.h"
#include "shell/HomeSceneRules.h"
#include "shell/HomeSceneSettings.h"
#include "shell/HomeSceneStatistics.h"
#include "shell/HomeSceneStore.h"
#include "shell/HomeSceneUIHandler.h"

#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <vector>

namespace {

// Boots the real application on a stored registered player and lets each test drive it by control
// name, then read panels, toasts, dialogs and stored text back. Sound and purchases go to a
// recording device and a scripted service, so a test can count clicks and play the payment
// service's part itself. Every test calls openHome first, because home, audio and purchases are
// empty until then. Time comes from PlayerTimeStamps, whose clock the timing tests replace after
// the start.
class HomeScreenTest : public SceneFixture {
protected:
    // A registered player reaching the home screen; `stored` may add keys before the start.
    void openHome(const std::function<void()>& stored = {}) {
        givenARegisteredPlayer("50000");
        // Runs after the registered player is written, so a key set here, such as a level,
        // replaces the fixture's value, and before Save, so the start finds it stored.
        if (stored) stored();
        store->Save();
        audio = std::make_shared<platform::RecordingAudioDevice>();
        // Both doubles go in before the application starts, so whatever the start-up scenes do
        // with sound or purchases already reaches them.
        platform::AudioDevice::SetInstance(audio);
        purchases = std::make_shared<platform::ScriptedPurchaseService>();
        platform::PurchaseService::SetInstance(purchases);
        startApplication();
        enterHome();
        home = HomeSceneUIHandler::Instance;
        // A fatal assertion returns from this helper only and needs a void function to compile, so
        // openHome cannot be changed to return something.
        ASSERT_NE(home, nullptr);
        // Forgets the sounds of the start-up, so later counts hold only what the test's own
        // presses caused.
        audio->Clear();
    }

    std::vector<std::string> dialogs() const { return messages("Dialog"); }
    // A control's label is the Text on its first child. Nothing is checked for null here, so the
    // control has to be in the scene when this is called.
    std::string caption(const std::string& control) const {
        return eng->sceneRoot().FindDeep(control)->child(0)->GetComponent<engine::Text>()->text;
    }

    std::shared_ptr<platform::RecordingAudioDevice> audio;
    std::shared_ptr<platform::ScriptedPurchaseService> purchases;
    // Borrowed from the scene, not owned. A test that drops the engine must call openHome again
    // before using it.
    HomeSceneUIHandler* home = nullptr;
};

TEST_F(HomeScreenTest, ControlNamesInAnyLetterCaseReachTheDispatchAndUnknownOnesDoNothing) {
    openHome();
    for (const char* name : {"store", "Store", "STORE"}) {
        home->OnUIButtonClick(name);
        EXPECT_TRUE(home->StorePanel->isActive) << name;
        // Closed after each spelling, so the next one has to open the panel itself instead of
        // finding it still open.
        home->StorePanel->Hide();
    }
    audio->Clear();
    home->OnUIButtonClick("nosuchcontrol");
    EXPECT_EQ(audio->TimesStarted("buttonclick"), 1) << "the click comes before the dispatch";
    EXPECT_TRUE(toasts().empty());
}

TEST_F(HomeScreenTest, ControlsThatNeedTheInternetAnswerWithTheToastWhenOffline) {
    openHome();
    // The network goes away only once the home screen is up, so the start itself runs online.
    network->SetReachable(false);
    for (const char* name : {"invite", "feedback", "dailytask", "gift", "rewards", "rank", "store"}) home->OnUIButtonClick(name);
    eng->Tick();
    // One toast for each of the seven names above; the exact list would catch a dropped toast as
    // well as a doubled one. A control added to the loop has to raise the 7.
    EXPECT_EQ(toasts(), std::vector<std::string>(7, "You are not connected to Internet"));
    EXPECT_FALSE(home->StorePanel->isActive);
    home->OnUIButtonClick("rules");
    EXPECT_TRUE(home->RulesPanel->isActive) << "the rules need no network";
}

TEST_F(HomeScreenTest, UnderTwoHoursTheBonusCountsDownAndItsControlDoesNothing) {
    // The last bonus at 11:00:00 makes the next one due at 13:00:00. At 12:15:30 that leaves 44
    // minutes 30 seconds, the caption expected below.
    openHome([this] { store->SetString("_lastBouns", "2024-03-09 11:00:00"); });
    PlayerTimeStamps::SetClock([] { return *platform::LocalDateTime::Parse("2024-03-09 12:15:30"); });
    eng->Tick();
    EXPECT_EQ(text("bounstext"), "00:44:30");
    EXPECT_FALSE(home->setBonusSprite);
    tap("bouns");
    EXPECT_FALSE(home->BounsPanel->isActive);

    // One second past the two hours. The countdown is then replaced by a single space, not by an
    // empty text, and the same control opens the panel.
    PlayerTimeStamps::SetClock([] { return *platform::LocalDateTime::Parse("2024-03-09 13:00:01"); });
    eng->Tick();
    EXPECT_EQ(text("bounstext"), " ");
    tap("bouns");
    EXPECT_TRUE(home->BounsPanel->isActive);
}

TEST_F(HomeScreenTest, TheRatingPromptComesAtItsLevelsAndNeverAfterDontAskAgain) {
    struct Case {
        const char* level;
        const char* storedRating; // nullptr: none stored
        bool asked;
        const char* ratingAfter;
    };
    // Level 10 with nothing stored asks and stores 15. Level 25 with 15 stored asks and stores 30,
    // not 20, so the next level follows from the player's level and not from the stored one. Level
    // 12 is past 10 yet is not asked, and the key stays absent, so the read returns its default
    // "10".
    for (const Case& c : {Case{"10", nullptr, true, "15"}, Case{"25", "15", true, "30"}, Case{"12", nullptr, false, "10"}}) {
        SCOPED_TRACE(c.level);
        openHome([&] {
            store->SetString("_level", c.level);
            if (c.storedRating) store->SetString("Ratinglvl", c.storedRating);
        });
        EXPECT_EQ(static_cast<int>(eng->sceneRoot().FindDeep("RatingPopUp") != nullptr), c.asked ? 1 : 0);
        EXPECT_EQ(store->GetString("Ratinglvl", "10"), c.ratingAfter);
        EXPECT_FALSE(home->AskForRating()) << "a second summary at the same level asks nothing";
        // Each case needs a fresh boot. The engine goes first, then the global state, then SetUp
        // builds the fixture again; the last pass also leaves it ready for the openHome after the
        // loop.
        eng.reset();
        testsupport::ResetSystemState();
        SetUp();
    }

    openHome([this] { store->SetString("_level", "10"); });
    tap("neverask");
    EXPECT_TRUE(LocalPlayer::WillNotRateApp);
    // The prompt at level 10 moved the next one to 15, as the first case shows, so at this level
    // only the refusal can keep it from asking.
    LocalPlayer::level = 15;
    EXPECT_FALSE(home->AskForRating());
}

TEST_F(HomeScreenTest, BackClosesTheNinePanelsWithAClickThenAsksToExit) {
    openHome();
    // Settings stands for the panels that the back key closes. With it closed nothing is left to
    // close, so the second press reaches the exit question.
    home->OnUIButtonClick("settings");
    ASSERT_TRUE(home->SettingsPanel->isActive);
    audio->Clear();
    // The press is only queued here; the following Tick handles it, so every press in this test
    // needs its own frame.
    eng->input().PressBack();
    eng->Tick();
    EXPECT_FALSE(home->SettingsPanel->isActive);
    EXPECT_GE(audio->TimesStarted("buttonclick"), 1);
    EXPECT_TRUE(dialogs().empty());

    eng->input().PressBack();
    eng->Tick();
    EXPECT_EQ(dialogs(), std::vector<std::string>{"Are you sure you want to exit?"});
    eng->input().PressBack(); // the question holds the screen: the back key is its NO
    eng->Tick();
    EXPECT_TRUE(dialogs().empty());
    home->OnUIButtonClick("spinwheel");
    eng->input().PressBack();
    eng->Tick();
    EXPECT_EQ(dialogs(), std::vector<std::string>{"Are you sure you want to exit?"}) << "the wheel is not one of the nine: the back key asks";
}

TEST_F(HomeScreenTest, TheExitQuestionsYesSavesAndQuits) {
    openHome();
    // Changed in memory only. The store still holds 50000, so finding 4242 there later proves that
    // the exit saved.
    LocalPlayer::balance = 4242;
    // The start may already have sent session updates, so only the difference counts for the exit.
    const int before = sessionUpdates;
    home->goBack();
    tap("yes");
    EXPECT_TRUE(eng->quitRequested());
    EXPECT_EQ(savedText("_balance"), "4242");
    EXPECT_GE(dailyTaskSaves, 1);
    EXPECT_GE(sessionUpdates - before, 1);
}

TEST_F(HomeScreenTest, TheGiftBadgeIsHiddenAtZeroAndShowsThree) {
    openHome([this] { store->SetString("_fbLoginState", "True"); });
    engine::Element* badge = home->GiftPanel->giftping;
    EXPECT_FALSE(badge->activeSelf()) << "no gifts waiting";
    GameVar::GiftRecievedNo = 3;
    // Writing the count does not touch the badge. Advancing just over one badge period lets the
    // home screen's own refresh pick up the 3.
    eng->Advance(HomeSceneUIHandler::GiftBadgeSeconds + 0.1);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->child(0)->GetComponent<engine::Text>()->text, "3");
}

TEST_F(HomeScreenTest, TheEditorKeepsNamesOfOneToTenCharactersWithoutSpaces) {
    openHome();
    tap("stats");
    tap("edit");
    auto* stats = home->StatisticsPanel;
    struct Case {
        const char* name;
        bool kept;
    };
    // The lengths sit on the limits: "TenLetters" has ten characters and "ElevenChars" eleven.
    // "Two words" has only nine, so it is the space alone that gets it refused.
    for (const Case& c : {Case{"A", true}, Case{"TenLetters", true}, Case{"", false}, Case{"ElevenChars", false}, Case{"Two words", false}}) {
        SCOPED_TRACE(c.name);
        // Put back before each case, so a refused name shows as "Before" and cannot be mistaken
        // for the name an earlier case saved.
        LocalPlayer::name = "Before";
        stats->onEditBoxDIsplay();
        stats->NameInput->SetText(c.name);
        stats->SaveEditChanges();
        EXPECT_EQ(LocalPlayer::name, c.kept ? c.name : "Before");
    }
    eng->Tick();
    // Three of the five cases are refused, and each refusal gives its own toast.
    EXPECT_EQ(toasts(), std::vector<std::string>(3, "Name must be between 1-10 characters and no spaces"));
    // LocalPlayer::name was set back to "Before" after this name was saved. The summary still
    // shows the last saved name, because it is the save that refreshes it and not the assignment.
    EXPECT_EQ(text("PlayerName"), "TenLetters") << "the home screen's summary follows";
}

TEST_F(HomeScreenTest, TheEditorAppliesThePictureOnlyOnSaveAndStatisticsShowTheUnlockedTables) {
    openHome([this] { store->SetString("_level", "24"); });
    tap("stats");
    EXPECT_EQ(text("TableSP"), "8");
    EXPECT_EQ(GameRewards::playerStats.uMultiplayer, 8);
    tap("edit");
    // Picked and then abandoned with closeedit, so the index has to keep the -1 it has while no
    // picture was saved.
    tap("avatar3");
    tap("closeedit");
    EXPECT_EQ(LocalPlayer::AvatarIndex, -1) << "cancel drops the choice";
    tap("edit");
    tap("edit"); // opening twice still binds each choice once
    audio->Clear();
    tap("avatar2");
    // The click sound is the measure: a choice bound twice by the second opening would start it
    // twice for one press.
    EXPECT_EQ(audio->TimesStarted("buttonclick"), 1);
    tap("save");
    EXPECT_EQ(LocalPlayer::AvatarIndex, 2);
    EXPECT_EQ(home->PlayerImage->sprite, home->AvtarSprite[2]);
}

TEST_F(HomeScreenTest, WithAPaymentProviderAPackIsPricedAndCreditedOnceTheServiceReportsIt) {
    openHome();
    // Selects the paid path. It has to be set before the store opens, because the captions are
    // read right after that.
    purchases->takesPayment = true;
    tap("store");
    EXPECT_EQ(caption("buy0"), "$0.99");
    tap("buy0");
    EXPECT_EQ(dialogs(), std::vector<std::string>{"Buy 100K chips for $0.99?"});
    EXPECT_TRUE(purchases->requests.empty()) << "nothing is bought before the player confirms";
    tap("yes");
    // Fatal, because the next line indexes the first request.
    ASSERT_EQ(purchases->requests.size(), 1u);
    EXPECT_EQ(purchases->requests[0].chipCount, "100000");
    // Confirming only sent the request; the chips come with this report, 50000 + 100000 = 150000.
    // A credit at confirmation as well would give 250000.
    purchases->Complete("100000");
    eng->Tick();
    EXPECT_EQ(LocalPlayer::balance, 150000);
    EXPECT_EQ(text("PlayerBalance"), "$150000");
    EXPECT_EQ(toasts(), std::vector<std::string>{"You've successfully purchased 100000 chips!"});

    // Empty, with trailing letters, negative, and twenty digits, which is more than 64 bits can
    // hold. Each must leave the balance alone.
    for (const char* bad : {"", "12x", "-500", "99999999999999999999"}) purchases->Complete(bad);
    EXPECT_EQ(LocalPlayer::balance, 150000) << "only chip counts are credited";
}

TEST_F(HomeScreenTest, WithoutAPaymentProviderEachPackIsFreeOnceADayAndSaysWhenItIsBack) {
    auto now = *platform::LocalDateTime::Parse("2024-03-09 10:00:00");
    openHome();
    // The clock reads `now` by reference, so adding to the variable below moves the game's time
    // without setting the clock again.
    PlayerTimeStamps::SetClock([&now] { return now; });
    tap("store");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(caption("buy" + std::to_string(i)), "FREE");
    tap("buy0");
    EXPECT_EQ(dialogs(), std::vector<std::string>{"Take 100K chips for free?"});
    tap("yes");
    ASSERT_EQ(purchases->requests.size(), 1u);
    // The pack is marked as taken when the request goes out, before the service reports anything.
    // Taken at 10:00 on the 9th, it is free again at 10:00 on the 10th, which is tomorrow as seen
    // from now.
    EXPECT_EQ(caption("buy0"), "BACK TOMORROW 10:00");
    EXPECT_NE(savedText("_storepacks").find("chips.handful"), std::string::npos) << "taken and stored before it is granted";
    purchases->Complete("100000");
    eng->Tick();
    EXPECT_EQ(LocalPlayer::balance, 150000);
    EXPECT_EQ(toasts().back(), "You've taken 100000 free chips!") << "nothing was purchased";

    tap("buy0");
    EXPECT_EQ(purchases->requests.size(), 1u) << "no second pack the same day";
    EXPECT_EQ(toasts().back(), "This pack is free again TOMORROW 10:00");

    // It is now 09:00 on the 10th. The pack's time has not moved but falls on the same day, so the
    // caption says AT instead of TOMORROW.
    now += std::chrono::hours(23);
    // The store is closed and opened again so that its captions are worked out for the new time.
    tap("back");
    tap("store");
    EXPECT_EQ(caption("buy0"), "BACK AT 10:00");
    // One second past the full 24 hours since the pack was taken.
    now += std::chrono::hours(1) + std::chrono::seconds(1);
    tap("back");
    tap("store");
    EXPECT_EQ(caption("buy0"), "FREE");
    tap("buy0");
    tap("yes");
    EXPECT_EQ(purchases->requests.size(), 2u);
}

// However the player presses, confirms and waits, no pack is granted twice within a day.
TEST_F(HomeScreenTest, NoSequenceOfPressesTakesAPackTwiceWithinADay) {
    auto now = *platform::LocalDateTime::Parse("2024-03-09 10:00:00");
    openHome();
    PlayerTimeStamps::SetClock([&now] { return now; });
    tap("store");
    // Fixed seeds, and plain remainders of mt19937 instead of library distributions, make every
    // run repeat the same steps, so a seed named in a failure can be replayed.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::mt19937 random(seed);
        // The moments each product was requested, in rising order because the clock only moves
        // forward. It starts empty for each seed.
        std::map<std::string, std::vector<platform::LocalDateTime::TimePoint>> granted;
        purchases->requests.clear();
        for (int step = 0; step < 60; ++step) {
            const int pack = static_cast<int>(random() % 6);
            // An open question is answered before anything else is pressed, with yes two times in
            // three. This also clears a question left over from the previous seed.
            if (control("yes")) {
                tap(random() % 3 != 0 ? "yes" : "no");
            } else if (random() % 5 == 0) {
                home->StorePanel->OnPackClick(pack); // two questions about one pack, both answered yes
                home->StorePanel->OnPackClick(pack);
                while (control("yes")) tap("yes");
            } else {
                tap("buy" + std::to_string(pack));
            }
            // Recorded before the clock moves, so each request gets the time it was made at.
            // Clearing afterwards keeps the next step from counting it again.
            for (const auto& request : purchases->requests) granted[request.productId].push_back(now);
            purchases->requests.clear();
            // Up to 599 minutes, about five hours on average, so sixty steps cover some twelve
            // days. Packs come free again several times, and presses fall on both sides of the 24
            // hours.
            now += std::chrono::minutes(static_cast<int>(random() % 600));
        }
        for (const auto& [id, times] : granted)
            for (std::size_t i = 1; i < times.size(); ++i)
                EXPECT_GE(times[i] - times[i - 1], std::chrono::hours(24)) << id << " with seed " << seed;
        // The application is not restarted between seeds, so the taken packs carry over. Two days
        // later all of them are free for the next seed.
        now += std::chrono::hours(48);
    }
}

TEST_F(HomeScreenTest, ALoggedInPlayerSeesTheLoggedInStateAfterARestartAndTheOpenStatisticsFollowALogin) {
    auto social = std::make_shared<platform::SocialScriptedSdk>();
    // Installed and given its session before openHome, so the application starts with the scripted
    // login. The id is the same one stored as the player's.
    platform::SocialSdk::SetInstance(social);
    social->startLoggedIn("1001");
    openHome([this] {
        store->SetString("_facebookID", "1001");
        store->SetInt("_avatarindex", 3); // chosen after the login
    });
    eng->AddFrameService([] { platform::SocialSdk::instance().poll(); }); // the stored session is read after the home screen is up
    eng->Tick();
    eng->Tick();
    EXPECT_TRUE(LocalPlayer::isLoggedIn);
    EXPECT_FALSE(control("fblogin")) << "no login offered to a logged-in player";
    EXPECT_EQ(home->PlayerImage->sprite, home->AvtarSprite[3]) << "the chosen avatar wins over the social picture";
    tap("settings");
    EXPECT_EQ(eng->sceneRoot().FindDeep("LoginRow")->child(1)->GetComponent<engine::Text>()->text, "LOGOUT");
    tap("back");

    tap("stats");
    // Hands the name reply straight to its handler while the statistics are open. Only the first
    // word of "Bob Smith" is shown.
    CoreFaceBook::instance->HandleNameResult({{}, false, "{}", {{"name", "Bob Smith"}}});
    // Two different texts whose names differ in one letter's case: this one belongs to the
    // statistics, the next to the home screen's summary.
    EXPECT_EQ(text("Playername"), "Bob");
    EXPECT_EQ(text("PlayerName"), "Bob");
}

TEST_F(HomeScreenTest, InviteCopiesAnInvitationWithTheSharedServerAndSaysSo) {
    openHome();
    auto clipboard = std::make_shared<platform::RecordingClipboard>();
    clipboard->sharedWithOtherPrograms = true;
    platform::Clipboard::SetInstance(clipboard);
    HomeSceneUIHandler::sharedServerAddress = "http://192.168.1.20:8000/";
    tap("invite");
    ASSERT_EQ(clipboard->copied.size(), 1u);
    EXPECT_EQ(clipboard->copied[0], "Play Brindle Poker with me!\nJoin my server: brindle --web-base http://192.168.1.20:8000/");
    EXPECT_EQ(toasts(), std::vector<std::string>{"Invitation copied to the clipboard"});
    eng->Advance(1.5);
    EXPECT_EQ(GameRewards::RewardsTaskVariable.invite, 1);

    // The game's own service is no address for a friend; the console has no clipboard to paste from.
    HomeSceneUIHandler::sharedServerAddress.clear();
    clipboard->sharedWithOtherPrograms = false;
    eng->Advance(3);
    tap("invite");
    // The text is still handed to the clipboard. What changes when other programs cannot read it
    // is the toast, which shows the invitation instead of reporting a copy.
    EXPECT_EQ(clipboard->copied.back(), "Play Brindle Poker with me!");
    EXPECT_EQ(toasts().back(), "Play Brindle Poker with me!") << "the invitation itself, to pass on";
}

TEST_F(HomeScreenTest, WithoutAStorePageTheUpdateAndRateControlsAreHidden) {
    openHome([this] { store->SetString("_level", "10"); }); // the rating prompt's level
    EXPECT_EQ(home->storePageAddress, "");
    eng->Tick();
    // Shows that the pop-up is there, so the missing rate control below is really hidden and not
    // just part of a pop-up that never came. The sounds control does the same for settings.
    EXPECT_TRUE(control("later")) << "the rating pop-up is up";
    EXPECT_FALSE(control("rate"));
    tap("later");
    tap("settings");
    EXPECT_FALSE(control("update"));
    EXPECT_TRUE(control("sounds"));
}

TEST_F(HomeScreenTest, TheWaitingWheelSaysWhenItIsBackAndComesBackThen) {
    auto now = *platform::LocalDateTime::Parse("2024-03-09 12:00:00");
    // A spin at 10:00 on the 9th brings the wheel back 24 hours later. Seen from 12:00 that day it
    // is TOMORROW, from 09:00 on the 10th it is AT, and at 10:00:01 the control returns.
    openHome([this] { store->SetString("_spinwheeltime", "2024-03-09 10:00:00"); });
    PlayerTimeStamps::SetClock([&now] { return now; });
    eng->Advance(1.5);
    EXPECT_FALSE(control("spinwheel"));
    EXPECT_EQ(text("WheelCaption"), "SPIN TOMORROW 10:00");
    now = *platform::LocalDateTime::Parse("2024-03-10 09:00:00");
    eng->Advance(1.5);
    EXPECT_EQ(text("WheelCaption"), "SPIN AT 10:00");
    EXPECT_FALSE(control("spinwheel"));
    now = *platform::LocalDateTime::Parse("2024-03-10 10:00:01");
    eng->Advance(1.5);
    EXPECT_TRUE(control("spinwheel")) << "back when it said, without leaving the home screen";
}

TEST_F(HomeScreenTest, SoundsPressedTwiceIsAsBeforeAndTheExactMatchPanelsIgnoreCapitalBack) {
    openHome();
    tap("settings");
    auto* settings = home->SettingsPanel;
    // The setting and its picture are remembered instead of assumed, so the test holds whichever
    // way sound starts out.
    const bool sound = LocalPlayer::isSoundEnabled;
    const auto picture = settings->Sound->GetComponent<engine::Image>()->sprite;
    tap("sounds");
    EXPECT_NE(LocalPlayer::isSoundEnabled, sound);
    EXPECT_NE(settings->Sound->GetComponent<engine::Image>()->sprite, picture);
    tap("sounds");
    EXPECT_EQ(LocalPlayer::isSoundEnabled, sound);
    EXPECT_EQ(settings->Sound->GetComponent<engine::Image>()->sprite, picture);

    home->OnUIButtonClick("store");
    home->OnUIButtonClick("rules");
    // The home screen's dispatch takes a name in any letter case, but these three panels compare
    // it exactly, so "Back" has to leave them open and only "back" closes.
    settings->OnUIButtonClick("Back");
    home->StorePanel->OnUIButtonClick("Back");
    home->RulesPanel->OnUIButtonClick("Back");
    EXPECT_TRUE(settings->isActive && home->StorePanel->isActive && home->RulesPanel->isActive);
    settings->OnUIButtonClick("back");
    EXPECT_FALSE(settings->isActive);
}

} // namespace

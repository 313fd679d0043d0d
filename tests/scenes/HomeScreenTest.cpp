// The real home screen, booted headless: its dispatch, back key, countdown, rating prompt, gift
// badge, profile editor, store, settings and the exit question.
#include "scenes/SceneFixture.h"

#include "platform/PurchaseService.h"
#include "platform/ScriptedPurchaseService.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"
#include "profile/GameRewards.h"
#include "platform/engine/Image.h"
#include "shell/HomeSceneBouns.h"
#include "online/HomeSceneGift.h"
#include "shell/HomeSceneRules.h"
#include "shell/HomeSceneSettings.h"
#include "shell/HomeSceneStatistics.h"
#include "shell/HomeSceneStore.h"
#include "shell/HomeSceneUIHandler.h"

#include <functional>
#include <vector>

namespace {

class HomeScreenTest : public SceneFixture {
protected:
    // A registered player reaching the home screen; `stored` may add keys before the start.
    void openHome(const std::function<void()>& stored = {}) {
        givenARegisteredPlayer("50000");
        if (stored) stored();
        store->Save();
        audio = std::make_shared<platform::RecordingAudioDevice>();
        platform::AudioDevice::SetInstance(audio);
        purchases = std::make_shared<platform::ScriptedPurchaseService>();
        platform::PurchaseService::SetInstance(purchases);
        startApplication();
        enterHome();
        home = HomeSceneUIHandler::Instance;
        ASSERT_NE(home, nullptr);
        audio->Clear();
    }

    std::vector<std::string> dialogs() const { return messages("Dialog"); }

    std::shared_ptr<platform::RecordingAudioDevice> audio;
    std::shared_ptr<platform::ScriptedPurchaseService> purchases;
    HomeSceneUIHandler* home = nullptr;
};

TEST_F(HomeScreenTest, ControlNamesInAnyLetterCaseReachTheDispatchAndUnknownOnesDoNothing) {
    openHome();
    for (const char* name : {"store", "Store", "STORE"}) {
        home->OnUIButtonClick(name);
        EXPECT_TRUE(home->StorePanel->isActive) << name;
        home->StorePanel->Hide();
    }
    audio->Clear();
    home->OnUIButtonClick("nosuchcontrol");
    EXPECT_EQ(audio->TimesStarted("buttonclick"), 1) << "the click comes before the dispatch";
    EXPECT_TRUE(toasts().empty());
}

TEST_F(HomeScreenTest, ControlsThatNeedTheInternetAnswerWithTheToastWhenOffline) {
    openHome();
    network->SetReachable(false);
    for (const char* name : {"invite", "feedback", "dailytask", "gift", "rewards", "rank", "store"}) home->OnUIButtonClick(name);
    eng->Tick();
    EXPECT_EQ(toasts(), std::vector<std::string>(7, "You are not connected to Internet"));
    EXPECT_FALSE(home->StorePanel->isActive);
    home->OnUIButtonClick("rules");
    EXPECT_TRUE(home->RulesPanel->isActive) << "the rules need no network";
}

TEST_F(HomeScreenTest, UnderTwoHoursTheBonusCountsDownAndItsControlDoesNothing) {
    openHome([this] { store->SetString("_lastBouns", "2024-03-09 11:00:00"); });
    PlayerTimeStamps::SetClock([] { return *platform::LocalDateTime::Parse("2024-03-09 12:15:30"); });
    eng->Tick();
    EXPECT_EQ(text("bounstext"), "00:44:30");
    EXPECT_FALSE(home->setBonusSprite);
    tap("bouns");
    EXPECT_FALSE(home->BounsPanel->isActive);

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
    for (const Case& c : {Case{"10", nullptr, true, "15"}, Case{"25", "15", true, "30"}, Case{"12", nullptr, false, "10"}}) {
        SCOPED_TRACE(c.level);
        openHome([&] {
            store->SetString("_level", c.level);
            if (c.storedRating) store->SetString("Ratinglvl", c.storedRating);
        });
        EXPECT_EQ(static_cast<int>(eng->sceneRoot().FindDeep("RatingPopUp") != nullptr), c.asked ? 1 : 0);
        EXPECT_EQ(store->GetString("Ratinglvl", "10"), c.ratingAfter);
        EXPECT_FALSE(home->AskForRating()) << "a second summary at the same level asks nothing";
        eng.reset();
        testsupport::ResetSystemState();
        SetUp();
    }

    openHome([this] { store->SetString("_level", "10"); });
    tap("neverask");
    EXPECT_TRUE(LocalPlayer::WillNotRateApp);
    LocalPlayer::level = 15;
    EXPECT_FALSE(home->AskForRating());
}

TEST_F(HomeScreenTest, BackClosesTheNinePanelsWithAClickThenAsksToExit) {
    openHome();
    home->OnUIButtonClick("settings");
    ASSERT_TRUE(home->SettingsPanel->isActive);
    audio->Clear();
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
    LocalPlayer::balance = 4242;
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
    for (const Case& c : {Case{"A", true}, Case{"TenLetters", true}, Case{"", false}, Case{"ElevenChars", false}, Case{"Two words", false}}) {
        SCOPED_TRACE(c.name);
        LocalPlayer::name = "Before";
        stats->onEditBoxDIsplay();
        stats->NameInput->SetText(c.name);
        stats->SaveEditChanges();
        EXPECT_EQ(LocalPlayer::name, c.kept ? c.name : "Before");
    }
    eng->Tick();
    EXPECT_EQ(toasts(), std::vector<std::string>(3, "Name must be between 1-10 characters and no spaces"));
    EXPECT_EQ(text("PlayerName"), "TenLetters") << "the home screen's summary follows";
}

TEST_F(HomeScreenTest, TheEditorAppliesThePictureOnlyOnSaveAndStatisticsShowTheUnlockedTables) {
    openHome([this] { store->SetString("_level", "24"); });
    tap("stats");
    EXPECT_EQ(text("TableSP"), "8");
    EXPECT_EQ(GameRewards::playerStats.uMultiplayer, 8);
    tap("edit");
    tap("avatar3");
    tap("closeedit");
    EXPECT_EQ(LocalPlayer::AvatarIndex, -1) << "cancel drops the choice";
    tap("edit");
    tap("edit"); // opening twice still binds each choice once
    audio->Clear();
    tap("avatar2");
    EXPECT_EQ(audio->TimesStarted("buttonclick"), 1);
    tap("save");
    EXPECT_EQ(LocalPlayer::AvatarIndex, 2);
    EXPECT_EQ(home->PlayerImage->sprite, home->AvtarSprite[2]);
}

TEST_F(HomeScreenTest, ABoughtPackIsCreditedOnceTheServiceReportsIt) {
    openHome();
    tap("store");
    tap("buy0");
    EXPECT_EQ(dialogs(), std::vector<std::string>{"Buy 100K chips for $0.99?"});
    EXPECT_TRUE(purchases->requests.empty()) << "nothing is bought before the player confirms";
    tap("yes");
    ASSERT_EQ(purchases->requests.size(), 1u);
    EXPECT_EQ(purchases->requests[0].chipCount, "100000");
    purchases->Complete("100000");
    eng->Tick();
    EXPECT_EQ(LocalPlayer::balance, 150000);
    EXPECT_EQ(text("PlayerBalance"), "$150000");
    EXPECT_EQ(toasts(), std::vector<std::string>{"You've successfully purchased 100000 chips!"});

    for (const char* bad : {"", "12x", "-500", "99999999999999999999"}) purchases->Complete(bad);
    EXPECT_EQ(LocalPlayer::balance, 150000) << "only chip counts are credited";
}

TEST_F(HomeScreenTest, SoundsPressedTwiceIsAsBeforeAndTheExactMatchPanelsIgnoreCapitalBack) {
    openHome();
    tap("settings");
    auto* settings = home->SettingsPanel;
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
    settings->OnUIButtonClick("Back");
    home->StorePanel->OnUIButtonClick("Back");
    home->RulesPanel->OnUIButtonClick("Back");
    EXPECT_TRUE(settings->isActive && home->StorePanel->isActive && home->RulesPanel->isActive);
    settings->OnUIButtonClick("back");
    EXPECT_FALSE(settings->isActive);
}

} // namespace

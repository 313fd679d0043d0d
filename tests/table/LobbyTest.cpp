// The table lobby on the real home screen, and the live-room row.
#include "TableFixture.h"

#include "platform/Reachability.h"
#include "platform/SwitchReachability.h"
#include "shell/HomeSceneSingleplayerLobby.h"
#include "shell/MultiplayerRoomBar.h"

namespace tabletest {
namespace {

// Runs the home scene on an engine of its own instead of going straight to a table, so `table`
// stays unset until a test has joined one and looked it up in the new scene.
class Lobby : public TableFixture {
protected:
    // The record has to be stored before LoadLocalPlayer, and loaded before the scene starts,
    // because the number of open tables is counted as the home screen starts. A level written
    // later would leave that count at the old value.
    void openHome(std::int64_t level) {
        platform::Reachability::SetInstance(std::make_shared<platform::SwitchReachability>(false));
        store->SetString("_level", std::to_string(level));
        store->SetString("_serverID", "42");
        store->SetString("_firstTime", "False");
        store->Save();
        LocalPlayer::LoadLocalPlayer();
        eng = std::make_unique<engine::Engine>();
        BrindleScenes::Register(*eng);
        eng->LoadScene("HomeScene");
        eng->Tick();
        eng->Tick();
        // A level this high brings the rating question first; it holds the screen until answered.
        if (engine::Element* later = eng->FindByName("later"); later && later->activeInHierarchy()) {
            eng->input().PressControl(*later);
            eng->Tick();
        }
        // Drops the sounds of the start and of the rating question, so that played() counts only
        // what the test itself causes.
        audio->Clear();
    }
    // Rows count from 0 to 37. An open table has an empty caption, a locked one names the level it
    // needs.
    std::string caption(int row) const {
        return eng->sceneRoot().Find("Canvas/SinglePlayerPanel/LobbyPanel/RoomContainer/table" + std::to_string(row) + "/caption")
            ->GetComponent<engine::Text>()->text;
    }
};

TEST_F(Lobby, AtLevel24TheFirstEightTablesAreOpenAndTheNinthNamesItsLevel) {
    openHome(24);
    EXPECT_EQ(LocalPlayer::TableSPUnlockNO, 8) << "counted when the home screen starts, before the lobby opens";
    EXPECT_FALSE(visible("RoomContainer"));
    press("play");
    ASSERT_TRUE(visible("RoomContainer"));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(caption(i), "") << i;
    EXPECT_EQ(caption(8), "UNLOCK AT LEVEL 25");
    EXPECT_EQ(caption(37), "UNLOCK AT LEVEL 3000");
    EXPECT_EQ(LocalPlayer::TableSPUnlockNO, 8);

    // Row 8 is the first locked one, so the press must end in a toast and nothing else.
    press("table8");
    EXPECT_EQ(toasts(), std::vector<std::string>{"This table unlocks at level 25"});
    EXPECT_EQ(played("popup"), 2) << "the join and the toast";
    // Gives a scene change time to happen, if the press had wrongly started one.
    wait(0.2);
    EXPECT_EQ(eng->activeSceneName(), "HomeScene");
    // 0 is also the index of the first table, so the empty set on the next line is what shows that
    // no room was recorded.
    EXPECT_EQ(GameVar::joinedRoomIndex, 0);
    EXPECT_TRUE(GameRewards::Rewardprevious.Roomindex.empty());
}

// Opening the lobby four times must not make one press count four times. The set of room indexes
// would hide a repeated join, so the sound count is what shows it.
TEST_F(Lobby, OpeningItSeveralTimesStillJoinsOnceAndTheTableUsesThatIndex) {
    openHome(40);
    for (int i = 0; i < 3; ++i) {
        press("play");
        press("closelobby");
    }
    press("play");
    audio->Clear();
    press("play5");
    EXPECT_EQ(played("popup"), 1);
    EXPECT_EQ(GameVar::joinedRoomIndex, 5);
    EXPECT_EQ(GameRewards::Rewardprevious.Roomindex, std::set<int>{5});
    // The first tick changes the scene. The table can be looked up only after that, and it gets a
    // tick of its own before its limits are read.
    eng->Tick();
    ASSERT_EQ(eng->activeSceneName(), "GameScene");
    table = eng->sceneRoot().GetComponentInChildren<OfflineTable>();
    eng->Tick();
    EXPECT_EQ(table->TABLEMAX, 200000);
    EXPECT_EQ(table->offlineChipsValues[3], 10000);
}

TEST_F(Lobby, AtLevel3000EveryTableIsOpen) {
    openHome(3000);
    press("play");
    for (int i = 0; i < 38; ++i) EXPECT_EQ(caption(i), "") << i;
    EXPECT_EQ(LocalPlayer::TableSPUnlockNO, 38);
}

// The row is built by hand, and the same row is filled twice: the second call must replace every
// placeholder left by the first.
TEST_F(Lobby, ALiveRoomRowShowsPlaceholdersUntilConnected) {
    openHome(1);
    auto row = eng->CreateElement("RoomBar");
    row->AddComponent<engine::Image>();
    auto& bar = row->AddComponent<MultiplayerRoomBar>();
    engine::Text* texts[5];
    for (int i = 0; i < 5; ++i) texts[i] = &eng->CreateElement("t" + std::to_string(i), row.get())->AddComponent<engine::Text>();
    bar.TableNo = texts[0];
    bar.RoomName = texts[1];
    bar.MaxLimit = texts[2];
    bar.Players = texts[3];
    bar.BtnText = texts[4];

    bar.setRoomBarInfo("3", "High Rollers", "$5M", "2/5", "JOIN", 1, false);
    EXPECT_EQ(texts[0]->text, "-");
    EXPECT_EQ(texts[1]->text, "Waiting for connection...");
    EXPECT_EQ(texts[2]->text, "-");
    EXPECT_EQ(texts[3]->text, "-/-");
    EXPECT_EQ(texts[4]->text, "JOIN");
    EXPECT_TRUE(texts[4]->element().activeSelf());

    bar.setRoomBarInfo("3", "High Rollers", "$5M", "2/5", "JOIN", 2, true);
    EXPECT_EQ(texts[0]->text, "#3.");
    EXPECT_EQ(texts[1]->text, "High Rollers");
    EXPECT_EQ(texts[3]->text, "2/5");
    EXPECT_EQ(texts[4]->text, "");
    EXPECT_FALSE(texts[4]->element().activeSelf());
}

} // namespace
} // namespace tabletest

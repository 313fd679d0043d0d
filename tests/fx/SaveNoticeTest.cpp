// The player hears of a save that fails and of a damaged save set aside, in the game's dialog,
// once per scene until answered, and a failing save is tried again until it works.
#include "shell/ShellFixture.h"

#include "fx/SaveNotice.h"
#include "platform/engine/Text.h"

#include <string>
#include <vector>

namespace {

// A store that reports a damaged copy set aside at open.
class SetAsideStore : public platform::MemoryStoredSettings {
public:
    std::string setAsideFileName() const override { return "settings.db.broken-1700000000"; }
    int keptFromSetAside() const override { return 83; }
};

class SaveNoticeTest : public ShellFixture {
protected:
    // The messages of the dialogs showing now.
    std::vector<std::string> dialogs() const {
        std::vector<std::string> out;
        for (int i = 0; i < canvas->childCount(); ++i) {
            engine::Element* c = canvas->child(i);
            if (c->activeInHierarchy() && c->name == "Dialog") out.push_back(c->child(0)->GetComponent<engine::Text>()->text);
        }
        return out;
    }
    void reloadScene() {
        eng->LoadScene("Test");
        eng->Tick();
        eng->Tick();
        eng->Tick();
    }
};

TEST_F(SaveNoticeTest, AFailingSaveIsToldOnceAndTriedAgainUntilItWorks) {
    auto store = std::make_shared<platform::MemoryStoredSettings>();
    platform::StoredSettings::SetInstance(store);
    store->SetSaveFails(true);
    store->SetString("_balance", "1234");
    store->Save();
    ASSERT_TRUE(store->savesFailing());
    eng->Tick();
    eng->Tick();
    EXPECT_EQ(dialogs(), std::vector<std::string>{SaveNotice::CannotSaveMessage});
    eng->Advance(SaveNotice::RetrySeconds + 0.1);
    EXPECT_EQ(dialogs().size(), 1u) << "told once";
    EXPECT_FALSE(store->saved().contains("_balance"));

    reloadScene(); // unanswered: the next scene tells it again
    EXPECT_EQ(dialogs(), std::vector<std::string>{SaveNotice::CannotSaveMessage});
    press("yes");
    reloadScene();
    EXPECT_TRUE(dialogs().empty()) << "answered";

    store->SetSaveFails(false); // the disk has room again: the next try saves without any other save
    eng->Advance(SaveNotice::RetrySeconds + 0.1);
    EXPECT_FALSE(store->savesFailing());
    EXPECT_TRUE(store->saved().contains("_balance"));

    store->SetSaveFails(true); // a new failure is told again
    store->SetString("_balance", "99");
    store->Save();
    eng->Tick();
    eng->Tick(); // the dialog moves onto the canvas when it starts
    EXPECT_EQ(dialogs(), std::vector<std::string>{SaveNotice::CannotSaveMessage});
}

TEST_F(SaveNoticeTest, ADamagedSaveSetAsideIsToldByTheCopysName) {
    platform::StoredSettings::SetInstance(std::make_shared<SetAsideStore>());
    eng->Tick();
    eng->Tick();
    EXPECT_EQ(dialogs(), std::vector<std::string>{
                             "A damaged save was set aside as settings.db.broken-1700000000. 83 saved values in it still read and were kept."});
    reloadScene();
    EXPECT_EQ(dialogs().size(), 1u);
    press("yes");
    reloadScene();
    EXPECT_TRUE(dialogs().empty());
}

TEST(SaveNoticeTextTest, SaysWhatOfTheCopyWasKept) {
    EXPECT_EQ(SaveNotice::SetAsideText("c", 0, false), "A damaged save was set aside as c. Nothing in it could be read.");
    EXPECT_EQ(SaveNotice::SetAsideText("c", 1, false), "A damaged save was set aside as c. 1 saved value in it still read and was kept.");
    EXPECT_EQ(SaveNotice::SetAsideText("c", 5, true),
              "A save the game cannot write to was set aside as c. 5 saved values in it still read and were kept.");
}

} // namespace

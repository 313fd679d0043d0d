// A class-wide value returns to its first value on the reset every test starts from, without
// being named anywhere: a test-only class declares some and sees them reset, and a few of the
// game's own show that their first values are a fresh process's.
#include "online/CoreSocket.h"
#include "online/WebUrls.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "profile/Property.h"
#include "shell/HomeSceneUIHandler.h"
#include "state/ClassWide.h"
#include "support/SystemReset.h"
#include "table/OfflineTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::int64_t AtLeastTen(std::int64_t value) { return value < 10 ? 10 : value; }

// Declared here only: nothing in the system or in tests/support knows these names.
struct TestOnlyState {
    static inline state::ClassWide<int> count = 7;
    static inline state::ClassWide<std::string> label = "first";
    static inline state::ClassWide<TestOnlyState*> instance = nullptr;
    static inline state::ClassWide<std::atomic<bool>> busy{true};
    static inline state::ClassWide<std::vector<int>> seen{1, 2, 3};
    static inline state::ClassWide<std::function<int()>> hook;
    static inline state::ClassWide<std::shared_ptr<std::vector<int>>> queue{state::Fresh, [] { return std::make_shared<std::vector<int>>(); }};
    static inline Property<std::int64_t, &AtLeastTen> floor; // its first value is as declared, not through the rule
};

TEST(ClassWideReset, ATestOnlyClassGetsEveryFirstValueBack) {
    TestOnlyState self;
    TestOnlyState::count += 5;
    ++TestOnlyState::count;
    TestOnlyState::label += " and more";
    TestOnlyState::instance = &self;
    TestOnlyState::busy = false;
    TestOnlyState::seen.push_back(4);
    TestOnlyState::hook = [] { return 1; };
    TestOnlyState::queue->push_back(9);
    const std::vector<int>* firstQueue = TestOnlyState::queue.get();
    TestOnlyState::floor = 3;
    ASSERT_EQ(TestOnlyState::floor, 10);

    testsupport::ResetSystemState();

    EXPECT_EQ(TestOnlyState::count, 7);
    EXPECT_EQ(TestOnlyState::label, "first");
    EXPECT_EQ(TestOnlyState::instance, nullptr);
    EXPECT_TRUE(TestOnlyState::busy);
    EXPECT_EQ(TestOnlyState::seen, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(TestOnlyState::hook);
    EXPECT_TRUE(TestOnlyState::queue->empty());
    EXPECT_NE(TestOnlyState::queue.get(), firstQueue) << "a value made anew must not be the old object emptied or kept";
    EXPECT_EQ(TestOnlyState::floor.get(), 0);
}

TEST(ClassWideReset, AValueThatEndsLeavesTheRegistry) {
    const std::size_t before = state::ClassWideValue::registered();
    {
        state::ClassWide<std::string> local = "gone soon";
        EXPECT_EQ(state::ClassWideValue::registered(), before + 1);
    }
    EXPECT_EQ(state::ClassWideValue::registered(), before);
    state::ClassWideValue::ResetAll(); // would write into the ended value (the sanitizer notices)
}

TEST(ClassWideReset, TheGamesValuesReturnToAFreshProcesss) {
    const std::string freshUserCreate = WebUrls::usercreate;
    WebUrls::SetBase("http://10.1.2.3:9000");
    LocalPlayer::balance = 1234;
    LocalPlayer::name = "Ada";
    GameVar::platform = "desktop";
    GameVar::TableLockArray[0] = 99;
    HomeSceneUIHandler::sharedServerAddress = "http://10.1.2.3:9000/";
    OfflineTable::placingBet = true;
    CoreSocket::isConnected = true;
    const MessageQueue* responses = CoreSocket::serverResponseQueue.get();

    testsupport::ResetSystemState();

    EXPECT_EQ(freshUserCreate, std::string(WebUrls::DefaultBase) + "usercreate");
    EXPECT_EQ(WebUrls::usercreate, freshUserCreate) << "the endpoint table is a fresh process's, on the default base";
    EXPECT_EQ(WebUrls::Production, WebUrls::DefaultBase);
    EXPECT_EQ(LocalPlayer::balance, 0);
    EXPECT_EQ(LocalPlayer::name, "");
    EXPECT_EQ(GameVar::platform, "none");
    EXPECT_EQ(GameVar::TableLockArray, LevelRules::TableUnlockLevels);
    EXPECT_EQ(HomeSceneUIHandler::sharedServerAddress, "");
    EXPECT_FALSE(OfflineTable::placingBet);
    EXPECT_FALSE(CoreSocket::isConnected);
    EXPECT_NE(CoreSocket::serverResponseQueue.get(), responses);
}

} // namespace

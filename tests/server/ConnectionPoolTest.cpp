// The pool behind both databases: connections are reused, the limit holds (a request past it
// waits and is counted), and a connection given back broken takes the idle ones with it.
#include "server/storage/ConnectionPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>

namespace server::testing {
namespace {

struct FakeConnection {
    int number;
};

class ConnectionPoolTest : public ::testing::Test {
protected:
    int opened = 0;
    bool failOpen = false;
    ConnectionPool<FakeConnection> pool{2, [this] {
        if (failOpen) throw std::runtime_error("no server");
        return std::make_unique<FakeConnection>(FakeConnection{++opened});
    }};
};

TEST_F(ConnectionPoolTest, AConnectionGivenBackIsTakenAgainInsteadOfOpeningAnother) {
    auto first = pool.Take();
    pool.GiveBack(std::move(first));
    EXPECT_EQ(pool.Take()->number, 1);
    EXPECT_EQ(opened, 1);
}

TEST_F(ConnectionPoolTest, ARequestPastTheLimitWaitsForAConnectionToComeBack) {
    auto a = pool.Take();
    auto b = pool.Take();
    auto third = std::async(std::launch::async, [this] { return pool.Take(); });
    EXPECT_EQ(third.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    EXPECT_EQ(pool.waits(), 1u);
    pool.GiveBack(std::move(b));
    ASSERT_EQ(third.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(third.get()->number, 2);
    EXPECT_EQ(opened, 2);
}

TEST_F(ConnectionPoolTest, ABrokenConnectionDropsTheIdleOnesAndAFailedOpenFreesItsPlace) {
    auto a = pool.Take();
    pool.GiveBack(pool.Take());         // connection 2 idle
    pool.GiveBack(std::move(a), false); // the database went away: 2 is dead too
    failOpen = true;
    EXPECT_THROW(pool.Take(), std::runtime_error);
    EXPECT_THROW(pool.Take(), std::runtime_error);
    failOpen = false;
    auto c = pool.Take();
    auto d = pool.Take(); // both places free again, without waiting
    EXPECT_EQ(c->number, 3);
    EXPECT_EQ(d->number, 4);
    EXPECT_EQ(pool.waits(), 0u);
}

TEST_F(ConnectionPoolTest, OpenAllFillsThePoolSoNoRequestOpensOne) {
    pool.OpenAll(4);
    EXPECT_EQ(opened, 2);
    auto a = pool.Take();
    auto b = pool.Take();
    EXPECT_EQ(opened, 2);
    pool.GiveBack(std::move(a), false); // both gone: b's place is still taken
    failOpen = true;
    EXPECT_THROW(pool.OpenAll(1), std::runtime_error);
    failOpen = false;
    pool.OpenAll(1);
    EXPECT_EQ(opened, 3) << "one place was free";
}

} // namespace
} // namespace server::testing

// Subscriptions per message type: each handler once, in order, failures contained, and the
// scene-bound ones dropped when the active scene changes.
#include "online/ServerResponseHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/SystemReset.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Shared by the free functions and Listener, which have no access to the fixture; SetUp empties it
// so that no test sees the calls of another.
std::vector<std::string> calls;

void first(const std::string& raw) { calls.push_back("first " + raw); }
void second(const std::string& raw) { calls.push_back("second " + raw); }
void throws(const std::string&) { throw std::runtime_error("bad answer"); }

// The name goes in front of each recorded call, which tells two objects subscribed with the same
// method apart.
struct Listener {
    std::string name;
    void OnMessage(const std::string& raw) { calls.push_back(name + " " + raw); }
};

class ServerResponseHandlerTest : public ::testing::Test {
protected:
    // Subscriptions are class-wide and outlive a test, so they are reset before and after each
    // one. Logging is switched on and sent to `logged` so that a test can compare whole lines.
    void SetUp() override {
        calls.clear();
        testsupport::ResetClassWideState();
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        testsupport::ResetClassWideState();
        // The sink holds a pointer to this fixture, so it must be gone before the fixture is.
        engine::Log::Reset();
    }
    std::vector<std::string> logged;
};

TEST_F(ServerResponseHandlerTest, EachHandlerIsCalledOncePerMessageInTheOrderOfItsLastSubscription) {
    Listener a{"a"}, b{"b"};
    ServerResponseHandler::SubscribeResponse1("t", first);
    ServerResponseHandler::SubscribeResponse1("t", {&a, &Listener::OnMessage});
    ServerResponseHandler::SubscribeResponse1("t", {&b, &Listener::OnMessage});
    // The order goes from first, a, b to a, b, first: subscribing again removes the earlier place
    // instead of adding a second call.
    ServerResponseHandler::SubscribeResponse1("t", first); // again: moves to the end, still once
    ServerResponseHandler::SubscribeResponse1("other", second);

    ServerResponseHandler::DeserializeAndBroadcastResponse("m", "t");
    EXPECT_EQ(calls, (std::vector<std::string>{"a m", "b m", "first m"}));

    calls.clear();
    // A type without subscribers is no error; nothing is called, not even the handlers of other
    // types.
    ServerResponseHandler::DeserializeAndBroadcastResponse("m", "nobody");
    EXPECT_TRUE(calls.empty());
}

TEST_F(ServerResponseHandlerTest, AHandlerThatThrowsIsLoggedAndTheNextOneStillRuns) {
    // The throwing handler is subscribed first, so "second m" can only appear if the broadcast
    // goes on after the exception.
    ServerResponseHandler::SubscribeResponse1("t", throws);
    ServerResponseHandler::SubscribeResponse1("t", second);
    ServerResponseHandler::DeserializeAndBroadcastResponse("m", "t");
    EXPECT_EQ(calls, std::vector<std::string>{"second m"});
    EXPECT_EQ(logged, std::vector<std::string>{"DeserializeAndBroadcastResponse exception:bad answer"});
}

TEST_F(ServerResponseHandlerTest, ASceneChangeDropsSceneSubscriptionsAndKeepsTheOthers) {
    engine::Engine eng;
    eng.RegisterScene("One", nullptr);
    eng.RegisterScene("Two", nullptr);
    eng.LoadScene("One");
    // The Tick completes the change to One before anything is subscribed, so the subscriptions
    // belong to that scene and only the change to Two can drop them.
    eng.Tick();
    ServerResponseHandler::SubscribeResponse("t", first);
    // SubscribeResponse1 survives the scene change, while SubscribeResponse, used for "t" and "u",
    // is bound to the scene.
    ServerResponseHandler::SubscribeResponse1("t", second);
    ServerResponseHandler::SubscribeResponse("u", first);

    eng.LoadScene("Two");
    eng.Tick();
    ServerResponseHandler::DeserializeAndBroadcastResponse("m", "t");
    ServerResponseHandler::DeserializeAndBroadcastResponse("m", "u");
    EXPECT_EQ(calls, std::vector<std::string>{"second m"});

    // ClearResponse also removes the subscription that outlived the scene, so the same broadcast
    // now reaches nobody.
    ServerResponseHandler::ClearResponse();
    calls.clear();
    ServerResponseHandler::DeserializeAndBroadcastResponse("m", "t");
    EXPECT_TRUE(calls.empty());
}

} // namespace

// The social stand-in's client against scripted answers: what it takes from a login answer and
// from the stored session.
#include "platform/MemoryStoredSettings.h"
#include "platform/ScriptedHttpClient.h"
#include "platform/SocialServiceSdk.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace platform {
namespace {

class SocialServiceSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(true);
        // The sink discards log lines, so refused logins do not clutter the test output.
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        store = std::make_shared<MemoryStoredSettings>();
        // The store and the client go into their global slots before a test creates an sdk. The
        // fixture keeps pointers to the same objects to script answers and look at what was
        // stored.
        StoredSettings::SetInstance(store);
        http = std::make_shared<ScriptedHttpClient>();
        HttpClient::SetInstance(http);
    }
    void TearDown() override {
        HttpClient::Reset();
        StoredSettings::ResetInstance();
        engine::Log::Reset();
    }

    // One login answered with `body`; the result the game's callback got.
    SocialResult logIn(SocialServiceSdk& sdk, const std::string& body) {
        // The body is captured by value because the responder stays installed after this call
        // returns.
        http->SetResponder([body](const HttpRequest&) { return ScriptedHttpClient::Answer::Ok(body); });
        std::optional<SocialResult> got;
        sdk.LogInWithReadPermissions({}, {"ann", "pw"}, [&](const SocialResult& result) { got = result; });
        // Each round first lets the client deliver its answer and then lets the sdk act on it. The
        // limit of 10 makes a callback that never comes a failed test instead of an endless loop.
        for (int i = 0; i < 10 && !got; ++i) {
            http->Poll();
            sdk.poll();
        }
        EXPECT_TRUE(got);
        // If no result came, the check above has already failed, and an empty result keeps value
        // access from throwing.
        return got.value_or(SocialResult{});
    }

    std::shared_ptr<MemoryStoredSettings> store;
    std::shared_ptr<ScriptedHttpClient> http;
};

TEST_F(SocialServiceSdkTest, ALoginAnswerWhoseIdIsNotAPositiveDecimalIsRefusedAndStoresNothing) {
    SocialServiceSdk sdk("http://127.0.0.1:1/");
    sdk.Init({});
    // Besides a negative number, zero and an empty id, these are texts a lenient number parser
    // could accept in part: a trailing space, an exponent, a hex prefix, and twenty nines, which
    // exceed 64 bits.
    for (const char* id : {"-100000", "0", "12 ", "1e5", "0x10", "99999999999999999999", ""}) {
        SCOPED_TRACE(id);
        const SocialResult result = logIn(sdk, std::string(R"({"access_token":"tok","expires_in":600,"id":")") + id + "\"}");
        EXPECT_FALSE(result.error.empty());
        EXPECT_FALSE(sdk.IsLoggedIn());
        EXPECT_FALSE(store->HasKey(SocialServiceSdk::SessionKey));
    }
    // The same sdk then accepts a proper id, so earlier refusals do not block a later login.
    const SocialResult good = logIn(sdk, R"({"access_token":"tok","expires_in":600,"id":"1000042"})");
    EXPECT_TRUE(good.error.empty()) << good.error;
    EXPECT_EQ(good.resultDictionary.at("user_id"), "1000042");
    EXPECT_TRUE(sdk.IsLoggedIn());
}

TEST_F(SocialServiceSdkTest, AStoredSessionWhoseIdIsNotASocialIdIsNotResumed) {
    // The sessions differ only in their id, and the first one is resumed, so neither the token nor
    // the expiry can be what rejects the others.
    for (const auto& [id, resumed] : {std::pair{"1000042", true}, std::pair{"-100000", false}, std::pair{"abc", false}}) {
        SCOPED_TRACE(id);
        store->SetString(SocialServiceSdk::SessionKey,
                         std::string(R"({"access_token":"tok","expires_at":99999999999,"id":")") + id + "\"}");
        // Each round uses a new sdk, so being logged in after Init can only come from the stored
        // session.
        SocialServiceSdk sdk("http://127.0.0.1:1/");
        sdk.Init({});
        EXPECT_EQ(sdk.IsLoggedIn(), resumed);
    }
}

} // namespace
} // namespace platform

// The scripted HTTP client that tests and headless runs use in place of the network.
#include "platform/HttpClient.h"
#include "platform/ScriptedHttpClient.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform {
namespace {

using Answer = ScriptedHttpClient::Answer;

TEST(ScriptedHttpClient, QueuedAnswersAreUsedInOrderPerMethodAndAddressBeforeTheResponder) {
    ScriptedHttpClient client;
    client.enqueue("GET", "http://s/a", Answer::Ok("first"));
    client.enqueue("GET", "http://s/a", Answer::Status(500, "second"));
    client.setResponder([](const HttpRequest& r) -> std::optional<Answer> {
        if (r.url == "http://s/a") return Answer::Ok("from responder " + r.method);
        return std::nullopt;
    });
    auto one = client.send(HttpRequest::Get("http://s/a"));
    auto post = client.send(HttpRequest::Post("http://s/a", ""));
    auto two = client.send(HttpRequest::Get("http://s/a"));
    auto three = client.send(HttpRequest::Get("http://s/a"));
    auto unknown = client.send(HttpRequest::Get("http://s/b"));
    client.poll();
    EXPECT_EQ(one->text(), "first");
    EXPECT_EQ(post->text(), "from responder POST");
    EXPECT_EQ(two->text(), "second");
    EXPECT_TRUE(two->isHttpError());
    EXPECT_EQ(three->text(), "from responder GET");
    EXPECT_TRUE(unknown->isNetworkError());
    EXPECT_NE(unknown->error().find("http://s/b"), std::string::npos);
    ASSERT_EQ(client.sent().size(), 5u);
    EXPECT_EQ(client.sent()[1].method, "POST");
}

TEST(ScriptedHttpClient, AnAnswerArrivesAfterItsNumberOfPolls) {
    ScriptedHttpClient client;
    client.enqueue("GET", "http://s/slow", Answer::Ok("late", 3));
    client.enqueue("GET", "http://s/fast", Answer::Ok("soon"));
    auto slow = client.send(HttpRequest::Get("http://s/slow"));
    auto fast = client.send(HttpRequest::Get("http://s/fast"));
    EXPECT_FALSE(fast->isDone());
    client.poll();
    EXPECT_TRUE(fast->isDone());
    EXPECT_FALSE(slow->isDone());
    client.poll();
    EXPECT_FALSE(slow->isDone());
    client.poll();
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(slow->text(), "late");
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(ScriptedHttpClient, AScriptedNetworkErrorAndAnAbortBothEndAsNetworkErrors) {
    ScriptedHttpClient client;
    client.enqueue("GET", "http://s/down", Answer::NetworkError("Cannot resolve destination host"));
    client.enqueue("GET", "http://s/wait", Answer::Ok("", 5));
    auto down = client.send(HttpRequest::Get("http://s/down"));
    auto waiting = client.send(HttpRequest::Get("http://s/wait"));
    waiting->abort();
    EXPECT_TRUE(waiting->isDone());
    EXPECT_TRUE(waiting->isNetworkError());
    client.poll();
    EXPECT_TRUE(down->isNetworkError());
    EXPECT_EQ(down->error(), "Cannot resolve destination host");
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(HttpClientInstance, AFreshProcessAnswersNothingUntilAClientIsInstalled) {
    HttpClient::reset();
    auto request = HttpClient::instance().send(HttpRequest::Get("http://example.invalid/"));
    HttpClient::instance().poll();
    EXPECT_TRUE(request->isNetworkError());

    auto scripted = std::make_shared<ScriptedHttpClient>();
    HttpClient::setInstance(scripted);
    EXPECT_EQ(&HttpClient::instance(), scripted.get());
    HttpClient::reset();
    EXPECT_NE(&HttpClient::instance(), scripted.get());
}

} // namespace
} // namespace platform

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
    client.Enqueue("GET", "http://s/a", Answer::Ok("first"));
    client.Enqueue("GET", "http://s/a", Answer::Status(500, "second"));
    // The responder is asked only when no queued answer fits the method and address. Returning
    // nullopt leaves the request to end as a network error that names its address.
    client.SetResponder([](const HttpRequest& r) -> std::optional<Answer> {
        if (r.url == "http://s/a") return Answer::Ok("from responder " + r.method);
        return std::nullopt;
    });
    auto one = client.Send(HttpRequest::Get("http://s/a"));
    // This POST goes out between two GETs to the same address and must not use up the second
    // queued GET answer.
    auto post = client.Send(HttpRequest::Post("http://s/a", ""));
    auto two = client.Send(HttpRequest::Get("http://s/a"));
    auto three = client.Send(HttpRequest::Get("http://s/a"));
    auto unknown = client.Send(HttpRequest::Get("http://s/b"));
    client.Poll();
    EXPECT_EQ(one->text(), "first");
    EXPECT_EQ(post->text(), "from responder POST");
    EXPECT_EQ(two->text(), "second");
    // A 500 is an answer with a readable body, unlike a network error, where no answer came.
    EXPECT_TRUE(two->isHttpError());
    EXPECT_EQ(three->text(), "from responder GET");
    EXPECT_TRUE(unknown->isNetworkError());
    EXPECT_NE(unknown->error().find("http://s/b"), std::string::npos);
    // Sent requests are recorded in sending order, including the one that got no answer.
    ASSERT_EQ(client.sent().size(), 5u);
    EXPECT_EQ(client.sent()[1].method, "POST");
}

TEST(ScriptedHttpClient, AnAnswerArrivesAfterItsNumberOfPolls) {
    ScriptedHttpClient client;
    // The 3 is the number of polls until the answer arrives: the request is open after the first
    // and second and done after the third. Without a number, one poll is enough.
    client.Enqueue("GET", "http://s/slow", Answer::Ok("late", 3));
    client.Enqueue("GET", "http://s/fast", Answer::Ok("soon"));
    auto slow = client.Send(HttpRequest::Get("http://s/slow"));
    auto fast = client.Send(HttpRequest::Get("http://s/fast"));
    // Even the quickest answer waits for a Poll, so a caller sees its request unfinished right
    // after Send.
    EXPECT_FALSE(fast->isDone());
    client.Poll();
    EXPECT_TRUE(fast->isDone());
    EXPECT_FALSE(slow->isDone());
    client.Poll();
    EXPECT_FALSE(slow->isDone());
    client.Poll();
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(slow->text(), "late");
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(ScriptedHttpClient, AScriptedNetworkErrorAndAnAbortBothEndAsNetworkErrors) {
    ScriptedHttpClient client;
    client.Enqueue("GET", "http://s/down", Answer::NetworkError("Cannot resolve destination host"));
    // With five polls to wait, this request is surely still open when it is aborted.
    client.Enqueue("GET", "http://s/wait", Answer::Ok("", 5));
    auto down = client.Send(HttpRequest::Get("http://s/down"));
    auto waiting = client.Send(HttpRequest::Get("http://s/wait"));
    waiting->Abort();
    // Abort finishes the request at once, without a Poll.
    EXPECT_TRUE(waiting->isDone());
    EXPECT_TRUE(waiting->isNetworkError());
    client.Poll();
    EXPECT_TRUE(down->isNetworkError());
    EXPECT_EQ(down->error(), "Cannot resolve destination host");
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(HttpClientInstance, EachTestStartsOnAScriptedClientThatAnswersNothing) {
    // The test installs no client first, so this checks the one it finds in place. Names under
    // .invalid are reserved and never resolve, so no host could answer.
    auto request = HttpClient::instance().Send(HttpRequest::Get("http://example.invalid/"));
    HttpClient::instance().Poll();
    EXPECT_TRUE(request->isNetworkError());

    auto scripted = std::make_shared<ScriptedHttpClient>();
    HttpClient::SetInstance(scripted);
    // Comparing addresses shows that the slot holds the very object passed in, so a test can go on
    // scripting it through its own pointer.
    EXPECT_EQ(&HttpClient::instance(), scripted.get());
}

} // namespace
} // namespace platform

// Feedback: a player's messages and answers, readable only by that player.
#include "ServiceFixture.h"

#include "wire/FeedbackHeader.h"
#include "server/storage/DatabaseUrl.h"
#include "server/storage/FeedbackStore.h"

namespace server::testing {
namespace {

// Sends feedback as different players and reads the threads back through the history endpoint,
// with an administrator's answer written straight to the store in between. Submit takes the secret
// from the player but lets the body name another user, so a test can set the two against each
// other. Refused messages are checked by their status and then by reading the histories, which
// must still be empty.
class FeedbackEndpointsTest : public ServiceFixture {
protected:
    int Submit(const Player& player, const std::string& text, const std::string& userid = "") {
        // An empty userid stands for the player's own id; a test passes one only to pose as
        // someone else.
        FeedbackPayload message{"1", userid.empty() ? std::to_string(player.id) : userid, "Ann", text, "", "LINUX", "1"};
        return Post("/feedback", wire::ToJson(message), Bearer(player.secret))->status;
    }
};
BRINDLE_ON_BOTH_BACKENDS(FeedbackEndpointsTest);

TEST_P(FeedbackEndpointsTest, TheHistoryHoldsTheThreadOldestFirstWithAnswers) {
    const Player ann = Register();
    const Player ben = Register();
    ASSERT_EQ(Submit(ann, "The dealer is too lucky!"), 200);
    ASSERT_EQ(Submit(ben, "Someone else's thread"), 200);
    {
        // The answer bypasses the HTTP service and goes in through a second handle on the same
        // database. The braces limit that handle to this one write.
        auto database = DatabaseUrl::Open(databaseUrl); // an administrator answers through the same file
        ASSERT_TRUE(FeedbackStore(*database).AddAdminAnswer(ann.id, "Luck evens out.", wednesday));
    }
    // 54 characters is the longest message accepted here; the refusal test sends 55 and expects
    // 400.
    ASSERT_EQ(Submit(ann, std::string(54, 'x')), 200);

    FeedbackHeader history;
    ASSERT_TRUE(wire::FromJson(Get("/feedbackhistory/1/" + std::to_string(ann.id), Bearer(ann.secret))->body, history));
    EXPECT_TRUE(history.success);
    // Four entries were written, and Ben's must not be among these three. Type "1" marks a
    // player's message and "2" an answer.
    ASSERT_EQ(history.payload.size(), 3u);
    EXPECT_EQ(history.payload[0].message, "The dealer is too lucky!");
    EXPECT_EQ(history.payload[0].messagetype, "1");
    EXPECT_EQ(history.payload[1].message, "Luck evens out.");
    EXPECT_EQ(history.payload[1].messagetype, "2");
    EXPECT_EQ(history.payload[2].message, std::string(54, 'x'));
}

TEST_P(FeedbackEndpointsTest, RefusalsChangeNothing) {
    const Player ann = Register();
    const Player ben = Register();
    EXPECT_EQ(Submit(ann, std::string(55, 'x')), 400);
    EXPECT_EQ(Submit(ann, ""), 400);
    // The secret is valid but belongs to Ann, so this is 403; the next request carries no secret
    // and is 401.
    EXPECT_EQ(Submit(ann, "Posing as Ben here", std::to_string(ben.id)), 403);
    EXPECT_EQ(Post("/feedback", R"({"userid":"1","message":"no secret at all"})")->status, 401);
    const std::string annHistory = "/feedbackhistory/1/" + std::to_string(ann.id);
    EXPECT_EQ(Get(annHistory)->status, 401);
    EXPECT_EQ(Get(annHistory, Bearer(ben.secret))->status, 401);

    // Both histories are read because the message posing as Ben could have landed in either
    // thread.
    FeedbackHeader history;
    ASSERT_TRUE(wire::FromJson(Get("/feedbackhistory/1/" + std::to_string(ben.id), Bearer(ben.secret))->body, history));
    EXPECT_TRUE(history.payload.empty());
    ASSERT_TRUE(wire::FromJson(Get(annHistory, Bearer(ann.secret))->body, history));
    EXPECT_TRUE(history.payload.empty());
}

} // namespace
} // namespace server::testing

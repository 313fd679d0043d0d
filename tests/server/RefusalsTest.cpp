// Refusals per guarded endpoint: no secret, another account's secret, someone else's gifts and
// feedback; ids and texts full of SQL and path tricks are stored and answered verbatim; names
// and feedback over their lengths are 400. A refusal changes nothing.
#include "ServiceFixture.h"

#include "wire/FeedbackPayload.h"
#include "wire/Gift.h"

namespace server::testing {
namespace {

class RefusalsTest : public ServiceFixture {
protected:
    // Gifts name both sides by social id, not by account id. The giver stands in the body, so a
    // test can claim any giver and leave it to the bearer secret to prove or disprove it.
    static std::string GiftJson(const std::string& from, const std::string& to, const std::string& fromName = "Ann") {
        Gift gift;
        gift.giftname = "100";
        gift.from_username = fromName;
        gift.giftfrom = from;
        gift.giftto = to;
        gift.gifttype = 1;
        return wire::ToJson(gift);
    }
    // Feedback names its sender by account id written as text, unlike a gift, which uses social
    // ids.
    static std::string FeedbackJson(std::int64_t id, const std::string& message, const std::string& name = "Ann") {
        FeedbackPayload feedback;
        feedback.userid = std::to_string(id);
        feedback.name = name;
        feedback.message = message;
        feedback.appid = "1";
        return wire::ToJson(feedback);
    }
    // Sends anything other than GET or POST as PATCH, and ignores the body for GET. A request
    // without an answer gives -1, which matches no HTTP status, so a dropped connection fails the
    // comparison instead of dereferencing an empty result.
    int Status(const std::string& method, const std::string& path, const std::string& body, const httplib::Headers& headers) {
        const auto result = method == "GET" ? Get(path, headers) : method == "POST" ? Post(path, body, headers) : Patch(path, body, headers);
        return result ? result->status : -1;
    }
};
BRINDLE_ON_BOTH_BACKENDS(RefusalsTest);

TEST_P(RefusalsTest, EveryGuardedEndpointRefusesAMissingOrAnotherAccountsSecret) {
    const Player ann = LinkedPlayer("Ann");
    const Player ben = LinkedPlayer("Ben");
    // The starting state that the end of the test counts again: one gift from Ben waiting for Ann
    // and one feedback message from Ann. Both must succeed, or the later counts of 1 would mean
    // nothing.
    ASSERT_EQ(Post("/creategift", GiftJson(ben.socialId, ann.socialId, "Ben"), Bearer(ben.secret))->status, 200);
    // The gift's id is assigned by the server, so it is read back from Ann's list to give the
    // PATCH case below a gift that really exists.
    const std::int64_t giftToAnn = Json(Get("/sendgift/1/" + ann.socialId, Bearer(ann.secret)))["payload"][0]["giftid"].get<std::int64_t>();
    ASSERT_EQ(Post("/feedback", FeedbackJson(ann.id, "hello"), Bearer(ann.secret))->status, 200);

    struct Case {
        const char* method;
        std::string path;
        std::string body;
        int withoutSecret;
        int withBensSecret;            // Ben reaching for what is Ann's
    };
    const std::string annId = std::to_string(ann.id);
    // Ben's secret is valid but not Ann's. Where the path holds an account id, as in /usersession
    // and /feedbackhistory, it is answered like a missing secret, 401. The gift requests and
    // posted feedback recognise Ben and answer 403 instead.
    const std::vector<Case> cases{
        {"PATCH", "/usersession/" + annId, wire::ToJson(Session("Mallory", 1)), 401, 401},
        {"GET", "/sendgift/1/" + ann.socialId, "", 401, 403},
        {"POST", "/creategift", GiftJson(ann.socialId, ben.socialId), 401, 403},
        {"PATCH", "/giftpatch/" + std::to_string(giftToAnn), "", 401, 403},
        {"POST", "/feedback", FeedbackJson(ann.id, "spoofed"), 401, 403},
        {"GET", "/feedbackhistory/1/" + annId, "", 401, 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        EXPECT_EQ(Status(c.method, c.path, c.body, {}), c.withoutSecret);
        // A secret that belongs to nobody is 401 on all six endpoints, so it needs no column in
        // the table.
        EXPECT_EQ(Status(c.method, c.path, c.body, Bearer("not-a-secret")), 401);
        EXPECT_EQ(Status(c.method, c.path, c.body, Bearer(ben.secret)), c.withBensSecret);
    }

    // Nothing of Ann's changed: her copy, her waiting gift, her thread; Ben received nothing.
    EXPECT_EQ(Json(Get("/otherplayer/1/" + annId))["payload"]["username"], "Ann");
    // Still one gift: the refused /giftpatch did not take it off Ann's list.
    EXPECT_EQ(Json(Get("/sendgift/1/" + ann.socialId, Bearer(ann.secret)))["payload"].size(), 1u);
    // The refused /creategift named Ben as the recipient, so a gift stored in spite of its 403
    // would appear here.
    EXPECT_TRUE(Json(Get("/sendgift/1/" + ben.socialId, Bearer(ben.secret)))["payload"].empty());
    const auto thread = Json(Get("/feedbackhistory/1/" + annId, Bearer(ann.secret)))["payload"];
    // ASSERT, because the next line indexes the first message. A stored "spoofed" message would
    // make the size 2.
    ASSERT_EQ(thread.size(), 1u);
    EXPECT_EQ(thread[0]["message"], "hello");
}

TEST_P(RefusalsTest, SqlAndPathTricksAreStoredVerbatimAndNeverRun) {
    // The longest trick has 27 characters, below the limits of 32 for names and 54 for feedback,
    // so none of them is turned away for its length before it reaches the database.
    const std::vector<std::string> tricks{
        "x'); DROP TABLE accounts;--", "' OR '1'='1", "\"; DELETE FROM gifts; --", "%_\\'\\\"", "../../etc/passwd",
        "$1 $2 ?1 :name @p", "Ünïcødé ✓ 名前",
    };
    for (const std::string& trick : tricks) {
        SCOPED_TRACE(trick);
        const Player player = Register(trick);
        ASSERT_GT(player.id, 0);
        EXPECT_EQ(Json(Get("/otherplayer/1/" + std::to_string(player.id)))["payload"]["username"], trick);
        ASSERT_EQ(Post("/feedback", FeedbackJson(player.id, trick, trick), Bearer(player.secret))->status, 200);
        const auto thread = Json(Get("/feedbackhistory/1/" + std::to_string(player.id), Bearer(player.secret)))["payload"];
        // Each trick gets a newly registered account, so its thread holds exactly the one message
        // just posted. A condition such as ' OR '1'='1 that was really run would bring in the
        // messages of earlier accounts too.
        ASSERT_EQ(thread.size(), 1u);
        EXPECT_EQ(thread[0]["message"], trick);
        EXPECT_EQ(thread[0]["name"], trick);
    }
    // Sending gifts needs a giver with a social id, which the accounts registered above do not
    // have.
    const Player ann = LinkedPlayer("Ann");
    for (const std::string& trick : tricks) {
        SCOPED_TRACE(trick);
        // A gift to a social id that is a trick is kept for that exact id and no other.
        ASSERT_EQ(Post("/creategift", GiftJson(ann.socialId, trick), Bearer(ann.secret))->status, 200);
    }
    // Ann sent all the gifts and received none. A recipient text treated as SQL or as a pattern
    // could make one of them match her id.
    EXPECT_TRUE(Json(Get("/sendgift/1/" + ann.socialId, Bearer(ann.secret)))["payload"].empty());

    // Ids in paths that are not plain numbers name nothing.
    const std::string own = std::to_string(ann.id);
    // %20 decodes to a space and %2F to a slash. Several paths contain Ann's real id, so a parser
    // that stopped at the first odd character would find her account and answer 200 instead of
    // 404.
    for (const std::string& path : std::vector<std::string>{"/otherplayer/1/" + own + "%20OR%201=1", "/otherplayer/1/..%2F" + own, "/otherplayer/1/-" + own,
                                    "/otherplayer/1/" + own + ";DROP", "/userleaderboard/1/0x1", "/giftpatch/1%20OR%201=1"}) {
        SCOPED_TRACE(path);
        // Only /giftpatch takes PATCH; the other paths are read with GET.
        const int status = Status(path.starts_with("/giftpatch") ? "PATCH" : "GET", path, "", Bearer(ann.secret));
        EXPECT_EQ(status, 404);
    }
    // Here the damaged id is a refusal and not a 404: it does not name the account the secret
    // belongs to. The social id in the next request is likewise not Ann's own and gives 403.
    EXPECT_EQ(Status("GET", "/feedbackhistory/1/" + own + "%20OR%201=1", "", Bearer(ann.secret)), 401);
    EXPECT_EQ(Status("GET", "/sendgift/1/" + ann.socialId + "'%20OR%20'1'='1", "", Bearer(ann.secret)), 403);
    // Every account is still there.
    EXPECT_EQ(Json(Get("/otherplayer/1/1"))["payload"]["username"], tricks.front());
}

TEST_P(RefusalsTest, NamesOver32AndFeedbackOver54CharactersAre400) {
    const Player ann = LinkedPlayer("Ann");
    const std::string name32(32, 'n'), name33(33, 'n');
    std::string wide32;
    for (int i = 0; i < 32; ++i) wide32 += "é"; // 32 characters in 64 bytes
    EXPECT_EQ(Post("/usercreate", wire::Json{{"username", name33}}.dump())->status, 400);
    EXPECT_EQ(Post("/usercreate", wire::Json{{"username", name32}}.dump())->status, 200);
    EXPECT_EQ(Post("/usercreate", wire::Json{{"username", wide32}}.dump())->status, 200);
    EXPECT_EQ(UpdateSession(ann, Session(name33, 5, ann.socialId)), 400);
    EXPECT_EQ(UpdateSession(ann, Session(wide32, 5, ann.socialId)), 200);
    EXPECT_EQ(Post("/feedback", FeedbackJson(ann.id, std::string(54, 'm')), Bearer(ann.secret))->status, 200);
    EXPECT_EQ(Post("/feedback", FeedbackJson(ann.id, std::string(55, 'm')), Bearer(ann.secret))->status, 400);
    EXPECT_EQ(Post("/feedback", FeedbackJson(ann.id, "short", name33), Bearer(ann.secret))->status, 400);
    EXPECT_EQ(Json(Get("/feedbackhistory/1/" + std::to_string(ann.id), Bearer(ann.secret)))["payload"].size(), 1u);
    EXPECT_EQ(Json(Get("/otherplayer/1/" + std::to_string(ann.id)))["payload"]["username"], wide32);
}

} // namespace
} // namespace server::testing

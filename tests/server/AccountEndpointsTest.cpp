// Registration, session updates and the account look-ups through real HTTP.
#include "RawSocket.h"
#include "ServiceFixture.h"

#include "wire/UserRegistrationHeader.h"

namespace server::testing {
namespace {

using AccountEndpointsTest = ServiceFixture;
// Each TEST_P below runs once per storage backend, so an expectation written here has to hold for
// both.
BRINDLE_ON_BOTH_BACKENDS(AccountEndpointsTest);

// Ids grow from one registration to the next and secrets differ. The update at the end shows that
// the secret handed out is the one the session endpoint accepts.
TEST_P(AccountEndpointsTest, RegistrationGivesNewPositiveIdsAndASecretThatWorks) {
    const Player first = Register();
    const Player second = Register();
    EXPECT_GT(first.id, 0);
    EXPECT_GT(second.id, first.id);
    EXPECT_EQ(first.secret.size(), 64u);
    EXPECT_NE(first.secret, second.secret);
    EXPECT_EQ(UpdateSession(first, Session("Guest1", 500)), 200);

    // Posting directly shows the whole answer. A userid of "0" stands for an account with no
    // social id linked; the linking test sees the same value before its token is accepted.
    UserRegistrationHeader answer;
    ASSERT_TRUE(wire::FromJson(Post("/usercreate", R"({"username":"Guest","appid":"1"})")->body, answer));
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(answer.payload.username, "Guest");
    EXPECT_EQ(answer.payload.userid, "0");
}

// Each update carries the complete session. The second changes only the balance, from 123456 to
// 777, so the name and userstats read back the same because they were sent again.
TEST_P(AccountEndpointsTest, ASessionUpdateReplacesThePlayersCopy) {
    const Player player = Register();
    UserSession session = Session("Ann", 123456);
    session.userstats = R"({"TRoundNo":4})";
    session._task2completed = "True";
    ASSERT_EQ(UpdateSession(player, session), 200);
    session.balance = "777";
    ASSERT_EQ(UpdateSession(player, session), 200);

    const auto json = Json(Get("/otherplayer/1/" + std::to_string(player.id)));
    EXPECT_EQ(json["payload"]["balance"], "777");
    EXPECT_EQ(json["payload"]["username"], "Ann");
    EXPECT_EQ(json["payload"]["userstats"], R"({"TRoundNo":4})");
    EXPECT_EQ(json["payload"]["email"], "") << "public rows never show the e-mail";
}

// The body is well formed and the same in each case, so only the path or the headers can cause the
// refusal.
TEST_P(AccountEndpointsTest, ASessionUpdateWithoutThisAccountsSecretIs401AndChangesNothing) {
    const Player player = Register();
    const Player other = Register();
    ASSERT_EQ(UpdateSession(player, Session("Kept", 100)), 200);
    const std::string body = wire::ToJson(Session("Thief", 999999));
    const std::string path = "/usersession/" + std::to_string(player.id);
    struct Case {
        const char* what;
        std::string path;
        httplib::Headers headers;
    };
    // The third secret is a real one but belongs to the other account, which shows that a secret
    // counts only for the id in the path. The fourth is the right secret under the wrong scheme.
    // The last path holds no id at all and still gets 401, not 404.
    const std::vector<Case> cases{
        {"no secret", path, {}},
        {"an unknown secret", path, Bearer(std::string(64, 'a'))},
        {"another account's secret", path, Bearer(other.secret)},
        {"not a bearer header", path, {{"Authorization", "Basic " + player.secret}}},
        {"a path that is no id", "/usersession/x'; DROP TABLE accounts;--", {}},
    };
    for (const Case& c : cases) {
        const auto result = Patch(c.path, body, c.headers);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, 401) << c.what;
        EXPECT_EQ(Json(result)["success"], false) << c.what;
    }
    // Authentication comes first: a malformed body with another's secret is still 401.
    EXPECT_EQ(Patch(path, "{not json", Bearer(other.secret))->status, 401);
    // The status alone would not prove that nothing was written, so the row is read back and must
    // still hold the first name.
    EXPECT_EQ(Json(Get("/otherplayer/1/" + std::to_string(player.id)))["payload"]["username"], "Kept");
}

// The secret is right in each request, so these get past authentication and the 400 comes from
// reading the body.
TEST_P(AccountEndpointsTest, UnreadableBodiesAre400AndChangeNothing) {
    const Player player = Register();
    ASSERT_EQ(UpdateSession(player, Session("Kept", 100)), 200);
    const std::string path = "/usersession/" + std::to_string(player.id);
    // The bodies fail at different points: broken JSON, an array instead of an object, a number
    // for a text field, a balance that is not an integer, an empty level, and a name of 33
    // characters, which is too long.
    for (const std::string& body : {
             std::string("{not json"),
             std::string("[]"),
             std::string(R"({"username":"A","balance":100,"level":"1"})"),   // a number where a text belongs
             std::string(R"({"username":"A","balance":"lots","level":"1"})"), // no decimal integer
             std::string(R"({"username":"A","balance":"1","level":""})"),
             R"({"username":")" + std::string(33, 'n') + R"(","balance":"1","level":"1"})",
         }) {
        const auto result = Patch(path, body, Bearer(player.secret));
        EXPECT_EQ(result->status, 400) << body;
        EXPECT_EQ(Json(result)["success"], false);
    }
    // Registration asks for no secret, so a bad body is the only reason to refuse these two.
    EXPECT_EQ(Post("/usercreate", R"({"username":7})")->status, 400);
    EXPECT_EQ(Post("/usercreate", "")->status, 400);
    EXPECT_EQ(Json(Get("/otherplayer/1/" + std::to_string(player.id)))["payload"]["balance"], "100");
}

// The account's own secret is correct throughout, so the failures are 403 and not 401: the caller
// is known but may not claim this social id.
TEST_P(AccountEndpointsTest, LinkingASocialIdNeedsThatAccountsToken) {
    const Player player = Register();
    const Player alice = SocialLogin("Alice");
    const Player bob = SocialLogin("Bob");
    // The third argument puts Alice's social id into the session, and that is what asks for the
    // link.
    const UserSession linking = Session("Alice", 100, alice.socialId);
    EXPECT_EQ(UpdateSession(player, linking), 403);
    // Bob's token is genuine but speaks for another social id, so it is refused just like a
    // missing or a made-up one.
    EXPECT_EQ(UpdateSession(player, linking, {{"X-Social-Token", bob.socialToken}}), 403);
    EXPECT_EQ(UpdateSession(player, linking, {{"X-Social-Token", "forged"}}), 403);
    EXPECT_EQ(Json(Get("/otherplayer/1/" + std::to_string(player.id)))["payload"]["userid"], "0");

    EXPECT_EQ(UpdateSession(player, linking, {{"X-Social-Token", alice.socialToken}}), 200);
    EXPECT_EQ(Json(Get("/otherplayer/1/" + std::to_string(player.id)))["payload"]["userid"], alice.socialId);
    // Once linked, later updates need no token.
    EXPECT_EQ(UpdateSession(player, Session("Alice", 200, alice.socialId)), 200);
}

// Restoring hands out a working secret for the account, so knowing the social id is not enough: no
// token, or a valid token of somebody else, gets 403.
TEST_P(AccountEndpointsTest, TheLookUpRestoresOnlyWithTheSocialToken) {
    const Player owner = LinkedPlayer("Carol");
    UserSession session = Session("Carol", 4242, owner.socialId);
    session._activetask3 = "7";
    ASSERT_EQ(UpdateSession(owner, session), 200);
    const std::string path = "/userfblogin/1/" + owner.socialId;

    EXPECT_EQ(Get(path)->status, 403);
    EXPECT_EQ(Get(path, {{"X-Social-Token", SocialLogin("Mallory").socialToken}})->status, 403);

    const auto result = Get(path + ",more", {{"X-Social-Token", owner.socialToken}}); // only the part before a comma counts
    ASSERT_EQ(result->status, 200);
    UserRegistrationHeader answer;
    ASSERT_TRUE(wire::FromJson(result->body, answer));
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(answer.payload.id, owner.id);
    EXPECT_EQ(answer.payload.balance, "4242");
    EXPECT_EQ(answer.payload._activetask3, "7");
    EXPECT_EQ(answer.payload.userid, owner.socialId);
    // The restored device gets a secret of its own; the first device's keeps working.
    ASSERT_FALSE(answer.payload.secret.empty());
    EXPECT_NE(answer.payload.secret, owner.secret);
    // This Player is put together from the owner's id and the newly issued secret. The other two
    // fields can stay empty because the account is already linked and its updates need no social
    // token.
    EXPECT_EQ(UpdateSession({owner.id, answer.payload.secret, "", ""}, session), 200);
    EXPECT_EQ(UpdateSession(owner, session), 200);
}

// The token matches the social id, so this is no 403. No account is linked to that id, which is
// reported as success false in a normal 200 answer, with an empty secret since nothing was
// restored.
TEST_P(AccountEndpointsTest, AnUnknownSocialIdIs200WithSuccessFalse) {
    const Player stranger = SocialLogin("Newcomer");
    const auto result = Get("/userfblogin/1/" + stranger.socialId, {{"X-Social-Token", stranger.socialToken}});
    ASSERT_EQ(result->status, 200);
    EXPECT_EQ(Json(result)["success"], false);
    EXPECT_EQ(Json(result)["payload"]["secret"], "");
}

// The store holds a player when the look-up is made, and the answer is 403, not 404: the request
// is refused, not reported as an unsuccessful search.
TEST_P(AccountEndpointsTest, TheLookUpByEmailIsRefused) {
    const Player player = Register();
    ASSERT_EQ(UpdateSession(player, Session("Eve", 10)), 200);
    EXPECT_EQ(Get("/useremaillogin/1/Eve@example.org")->status, 403);
}

TEST_P(AccountEndpointsTest, HealthStatusUnknownPathsAndOversizedBodies) {
    const auto status = Get("/");
    ASSERT_EQ(status->status, 200);
    // Exactly one line break means the status page is a single line of text.
    EXPECT_EQ(std::count(status->body.begin(), status->body.end(), '\n'), 1);

    // An id that no account has and a text that is no id get the same 404.
    EXPECT_EQ(Get("/otherplayer/1/999")->status, 404);
    EXPECT_EQ(Get("/otherplayer/1/abc")->status, 404);
    EXPECT_EQ(Get("/no/such/path")->status, 404);
    EXPECT_EQ(Json(Get("/no/such/path"))["success"], false);

    const Player player = Register();
    // The name alone is 70 * 1024 = 71680 bytes. Path and secret are valid, and the answer is 413,
    // not the 400 an overlong name gets, so the size decides before the content does.
    const std::string huge = R"({"username":")" + std::string(70 * 1024, 'x') + R"("})";
    const auto result = Patch("/usersession/" + std::to_string(player.id), huge, Bearer(player.secret));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 413);
}

TEST_P(AccountEndpointsTest, TheLogHasOneLinePerRequestAndNoSecrets) {
    const Player player = LinkedPlayer("Dora");
    ASSERT_EQ(UpdateSession(player, Session("Dora", 5, player.socialId)), 200);
    // The loop would also pass on an empty log, so this flag makes sure that the update made above
    // was really logged, with method, path and status at the start of its line.
    bool sawUpdate = false;
    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find(player.secret), std::string::npos) << line;
        EXPECT_EQ(line.find(player.socialToken), std::string::npos) << line;
        EXPECT_EQ(line.find("secret pass"), std::string::npos) << line;
        if (line.starts_with("PATCH /usersession/" + std::to_string(player.id) + " 200 ")) sawUpdate = true;
    }
    EXPECT_TRUE(sawUpdate);
}

// Both the row and the secret have to come back from the file: the old secret still authorises an
// update after the restart. The new id must be greater than the old one, so numbering goes on and
// no id is given out twice.
TEST_P(AccountEndpointsTest, AccountsSurviveARestartOnTheSameFile) {
    const Player player = Register();
    ASSERT_EQ(UpdateSession(player, Session("Kept", 31337)), 200);
    Restart(Options());
    EXPECT_EQ(Json(Get("/otherplayer/1/" + std::to_string(player.id)))["payload"]["balance"], "31337");
    EXPECT_EQ(UpdateSession(player, Session("Kept", 1)), 200);
    EXPECT_GT(Register().id, player.id);
}

TEST_P(AccountEndpointsTest, RegistrationsAreLimitedPerAddressAndRefillOverTheMinute) {
    ServiceOptions options = Options();
    // Sets the limit to the service's own default, which the counts below take to be 30 a minute.
    options.registrationsPerMinute = ServiceOptions{}.registrationsPerMinute;
    Restart(options);
    const std::string body = R"({"username":"Guest","appid":"1"})";
    // The request is written out by hand so that it can be sent from a chosen loopback address.
    // Content-Length is taken from the body's size and must match it.
    const std::string request = "POST /usercreate HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    const auto registerFrom = [&](const char* address) { return RequestFrom(address, service->port(), request); };
    // The test's clock does not move during this loop, so nothing refills: 30 registrations use up
    // the allowance and the 31st is refused.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(registerFrom("127.0.0.2").starts_with("HTTP/1.1 200 ")) << "registration " << i + 1;
    const std::string refused = registerFrom("127.0.0.2");
    EXPECT_TRUE(refused.starts_with("HTTP/1.1 429 ")) << refused;
    EXPECT_NE(refused.find("\r\nRetry-After: 2\r\n"), std::string::npos) << refused; // one a 2 s at 30 a minute
    EXPECT_NE(refused.find("\"success\":false"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("\"secret\""), std::string::npos) << "no account was made";

    EXPECT_TRUE(registerFrom("127.0.0.3").starts_with("HTTP/1.1 200 ")) << "another address is not limited";
    // Two seconds at 30 a minute give back 2 * 30 / 60 = 1 registration, so the first request
    // passes and the next is refused.
    SetTime(wednesday + 2);
    EXPECT_TRUE(registerFrom("127.0.0.2").starts_with("HTTP/1.1 200 "));
    EXPECT_TRUE(registerFrom("127.0.0.2").starts_with("HTTP/1.1 429 "));
    // The allowance was empty at second 2. Sixty seconds later it is full again, so 30 more
    // registrations pass.
    SetTime(wednesday + 62);
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(registerFrom("127.0.0.2").starts_with("HTTP/1.1 200 ")) << "after the minute, " << i + 1;
}

} // namespace
} // namespace server::testing

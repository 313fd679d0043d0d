// The stand-in social network: logins, tokens, the graph requests, pictures and sharing.
#include "ServiceFixture.h"

#include "wire/SocialProfile.h"
#include "server/service/ServiceContext.h"
#include "server/social/SocialNetwork.h"
#include "server/storage/DatabaseUrl.h"

namespace server::testing {
namespace {

// Each test talks to a running service over HTTP, so accounts, tokens and friendships are judged
// by what a client would see, once per storage backend.
class SocialNetworkTest : public ServiceFixture {
protected:
    // Gives the bare status, so that a refused login can be checked as easily as an accepted one.
    // A name not yet known would be registered by this call, so a 401 also proves that the name
    // was already taken.
    int Login(const std::string& name, const std::string& password) {
        return Post("/social/login", wire::Json{{"name", name}, {"password", password}}.dump())->status;
    }
    // Asks for the friends with the player's own token and keeps the names in the order of the
    // answer, so the comparisons in the tests check order as well as membership.
    std::vector<std::string> FriendNames(const Player& player) {
        SocialFriendsAnswer answer;
        const auto result = Get("/social/me/friends?fields=id,name", Bearer(player.socialToken));
        EXPECT_EQ(result->status, 200);
        EXPECT_TRUE(wire::FromJson(result->body, answer));
        std::vector<std::string> names;
        for (const auto& profile : answer.data) names.push_back(profile.name);
        return names;
    }
};
BRINDLE_ON_BOTH_BACKENDS(SocialNetworkTest);

// Logging in and registering are one request: the first login with a name sets its password, and
// later ones must match it.
TEST_P(SocialNetworkTest, ANewNameCreatesAnAccountAndAWrongPasswordIsRefusedAndCreatesNothing) {
    const Player alice = SocialLogin("Alice", "correct horse");
    EXPECT_EQ(alice.socialToken.size(), 64u);
    EXPECT_GT(alice.socialId.size(), 10u);
    EXPECT_EQ(Login("Alice", "wrong"), 401);
    EXPECT_EQ(Login("alice", "wrong"), 401) << "names are one account whatever their case";
    const Player again = SocialLogin("ALICE", "correct horse");
    EXPECT_EQ(again.socialId, alice.socialId);

    // With the default options nobody has to be befriended: Bob sees Alice at once. The single
    // entry also proves that the three spellings of Alice made one account.
    const Player bob = SocialLogin("Bob");
    EXPECT_EQ(FriendNames(bob), std::vector<std::string>{"Alice"});

    // An empty name, an empty password, a password that is a number and a body that is cut-off
    // JSON are each refused as malformed (400), not as a wrong password (401).
    for (const std::string& body : {std::string(R"({"name":"","password":"x"})"), std::string(R"({"name":"Zed","password":""})"),
                                   std::string(R"({"name":"Zed","password":5})"), std::string("{")})
        EXPECT_EQ(Post("/social/login", body)->status, 400) << body;
    // Zed is absent, so the refusal came before anything was stored.
    EXPECT_EQ(FriendNames(bob), std::vector<std::string>{"Alice"});
}

TEST_P(SocialNetworkTest, MeAnswersTheTokensAccountAndNothingWithoutOne) {
    const Player alice = SocialLogin("Alice Smith");
    SocialProfile me;
    ASSERT_TRUE(wire::FromJson(Get("/social/me?fields=id,name", Bearer(alice.socialToken))->body, me));
    EXPECT_EQ(me.id, alice.socialId);
    EXPECT_EQ(me.name, "Alice Smith");
    // The whole object is compared, so a name returned without being asked for would fail here.
    EXPECT_EQ(Json(Get("/social/me?fields=id", Bearer(alice.socialToken))), (wire::Json{{"id", alice.socialId}}));
    EXPECT_EQ(Get("/social/me")->status, 401);
    EXPECT_EQ(Get("/social/me", Bearer("not a token"))->status, 401);
    EXPECT_EQ(Get("/social/me/friends")->status, 401);
}

// Follows one login through its tokens: the old one must stop working as soon as its replacement
// is issued, and the replacement must stop at logout.
TEST_P(SocialNetworkTest, RefreshReplacesTheTokenAndLogoutEndsIt) {
    const Player alice = SocialLogin("Alice");
    const auto refreshed = Post("/social/refresh", "", Bearer(alice.socialToken));
    ASSERT_EQ(refreshed->status, 200);
    const std::string token = Json(refreshed)["access_token"];
    EXPECT_EQ(Get("/social/me", Bearer(alice.socialToken))->status, 401);
    EXPECT_EQ(Get("/social/me", Bearer(token))->status, 200);

    EXPECT_EQ(Post("/social/logout", "", Bearer(token))->status, 200);
    EXPECT_EQ(Get("/social/me", Bearer(token))->status, 401);
    // A token no longer counts as proof for the web service either.
    const Player player = Register();
    // The social id is the right one for Alice, so the 403 can only be due to the token that was
    // logged out above.
    EXPECT_EQ(UpdateSession(player, Session("Alice", 1, alice.socialId), {{"X-Social-Token", token}}), 403);
}

TEST_P(SocialNetworkTest, TokensExpire) {
    const Player alice = SocialLogin("Alice");
    // The lifetime is counted from wednesday and its end is exclusive: the last second before it
    // still answers, the second at exactly tokenLifetime does not.
    SetTime(wednesday + SocialNetwork::tokenLifetime - 1);
    EXPECT_EQ(Get("/social/me", Bearer(alice.socialToken))->status, 200);
    SetTime(wednesday + SocialNetwork::tokenLifetime);
    EXPECT_EQ(Get("/social/me", Bearer(alice.socialToken))->status, 401);
}

TEST_P(SocialNetworkTest, ExplicitFriendshipsAreMadeByTheOperator) {
    // The option has to be in place before the accounts are made and asked about; without it the
    // first check would find Ben and Cat already among Ann's friends.
    auto options = Options();
    options.explicitFriends = true;
    Restart(options);
    const Player ann = SocialLogin("Ann");
    const Player ben = SocialLogin("Ben");
    const Player cat = SocialLogin("Cat");
    EXPECT_TRUE(FriendNames(ann).empty());
    {
        // Opens the service's database a second time, beside the running service, and works on the
        // storage directly. The block closes this connection before the service is asked what it
        // now sees.
        auto database = DatabaseUrl::Open(databaseUrl);
        ServiceContext context(*database, [] { return std::chrono::system_clock::now(); }, true, PasswordCost::Cheapest());
        SocialNetwork network(context);
        EXPECT_TRUE(network.Befriend("ann", "Ben"));
        // A friendship has no direction, so the same pair the other way round adds nothing and
        // gives false. An account may be named in any case or, as in the next line, by its social
        // id; an unknown name or a pair of one account throws.
        EXPECT_FALSE(network.Befriend("Ben", "Ann"));
        EXPECT_TRUE(network.Befriend(cat.socialId, "Ann"));
        EXPECT_THROW(network.Befriend("Ann", "Nobody"), std::invalid_argument);
        EXPECT_THROW(network.Befriend("Ann", "ann"), std::invalid_argument);
    }
    // Ann sees Cat although Cat was the first of that pair, while Ben does not: friends of a
    // friend are not added.
    EXPECT_EQ(FriendNames(ann), (std::vector<std::string>{"Ben", "Cat"}));
    EXPECT_EQ(FriendNames(ben), std::vector<std::string>{"Ann"});
}

TEST_P(SocialNetworkTest, ThePictureIsAPngDrawnFromTheId) {
    const Player ann = SocialLogin("Ann");
    const Player ben = SocialLogin("Ben");
    const auto picture = Get("/social/" + ann.socialId + "/picture?type=large");
    ASSERT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    // The two checks below read up to byte 24, so a shorter body has to stop the test here.
    ASSERT_GT(picture->body.size(), 24u);
    EXPECT_EQ(picture->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // In a PNG the 8-byte signature is followed by the length and type of the header chunk, 4
    // bytes each, so the width starts at byte 16 and the height at 20, both big-endian: 0xc8 is
    // 200. The explicit length 8 is needed because the literal begins with a zero byte.
    EXPECT_EQ(picture->body.substr(16, 8), std::string("\0\0\0\xc8\0\0\0\xc8", 8)) << "200 x 200";
    // The same id must give the same bytes on each request, and another id different ones; an id
    // without an account has no picture at all.
    EXPECT_EQ(Get("/social/" + ann.socialId + "/picture?type=large")->body, picture->body);
    EXPECT_NE(Get("/social/" + ben.socialId + "/picture?type=large")->body, picture->body);
    EXPECT_EQ(Get("/social/12345/picture?type=large")->status, 404);
}

TEST_P(SocialNetworkTest, SharingALinkIsRecorded) {
    const Player ann = SocialLogin("Ann");
    const std::string share = R"({"link":"https://example.org/store","title":"Check it out!","description":"Good game!","picture":""})";
    const auto result = Post("/social/me/feed", share, Bearer(ann.socialToken));
    ASSERT_EQ(result->status, 200);
    // The id of the post starts with the sharer's social id and an underscore, which ties the
    // record to the account behind the token.
    EXPECT_TRUE(Json(result)["id"].get<std::string>().starts_with(ann.socialId + "_"));
    EXPECT_EQ(Post("/social/me/feed", share)->status, 401);
    EXPECT_EQ(Post("/social/me/feed", R"({"title":"no link"})", Bearer(ann.socialToken))->status, 400);
}

} // namespace
} // namespace server::testing

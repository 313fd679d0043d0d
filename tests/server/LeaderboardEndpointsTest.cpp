// The weekly and friends leaderboards and one player's public data, on a clock the test sets.
#include "ServiceFixture.h"

#include "wire/DashboardHeader.h"
#include "wire/OtherPlayerHeader.h"
#include "server/storage/DatabaseUrl.h"

namespace server::testing {
namespace {

class LeaderboardEndpointsTest : public ServiceFixture {
protected:
    // The caller's id is in the path because the answer's message holds that player's own rank,
    // beside the list shared by all.
    DashboardHeader Weekly(const Player& caller) {
        DashboardHeader answer;
        const auto result = Get("/userleaderboard/1/" + std::to_string(caller.id));
        EXPECT_EQ(result->status, 200);
        EXPECT_TRUE(wire::FromJson(result->body, answer));
        return answer;
    }
    static std::vector<std::string> Names(const DashboardHeader& answer) {
        std::vector<std::string> names;
        for (const auto& row : answer.payload) names.push_back(row.username);
        return names;
    }
    // Storing a session is what puts an account on this week's board; Register alone does not.
    Player Playing(const std::string& name, std::int64_t balance) {
        const Player player = Register();
        EXPECT_EQ(UpdateSession(player, Session(name, balance)), 200);
        return player;
    }
};
BRINDLE_ON_BOTH_BACKENDS(LeaderboardEndpointsTest);

TEST_P(LeaderboardEndpointsTest, TheWeeklyListRanksByBalanceAndTellsTheCallersRank) {
    const Player low = Playing("Low", 100);
    const Player high = Playing("High", 9000);
    const Player tieFirst = Playing("TieA", 500);
    const Player tieSecond = Playing("TieB", 500);
    Register(); // never updated a session: not on the list

    // High has 9000, the two ties 500 each and Low 100. TieA was registered and updated before
    // TieB and stands above it.
    const auto answer = Weekly(tieSecond);
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(Names(answer), (std::vector<std::string>{"High", "TieA", "TieB", "Low"}));
    EXPECT_EQ(answer.message, "3");
    EXPECT_EQ(answer.payload[0].id, high.id);
    EXPECT_EQ(answer.payload[0].email, "");
    // Equal balances do not share a rank: TieA is 2, TieB is 3, and Low follows as 4.
    EXPECT_EQ(Weekly(low).message, "4");
    EXPECT_EQ(Weekly(tieFirst).message, "2");
    EXPECT_EQ(answer.timeleft, "2024-03-04T00:00:00+00:00"); // the Monday before the fixture's Wednesday
    // An id without an account is answered with 404, not with a board on which the caller has no
    // rank.
    EXPECT_EQ(Get("/userleaderboard/1/424242")->status, 404);
}

// The board is written from stored columns, not from records; it must read as the record
// would, for rows stored with their public fields and for rows stored before them.
TEST_P(LeaderboardEndpointsTest, TheWeeklyBoardIsTheRecordsOwnTextWithOrWithoutStoredPublicFields) {
    // Quotes and a backslash in the name, and JSON inside a JSON string below, must each be
    // escaped exactly once.
    UserSession odd = Session("Quote \"Q\" \\ back", 700);
    odd.userstats = R"({"wins":"3","note":"a \"b\""})";
    odd.platform = "tab\tnew\nline \x01 é 🂡";
    odd.wins = "-3";
    odd.avatar_id = "-2";
    odd.appid = "7";
    // An empty number must stay empty on the board and not turn into 0.
    odd.multibalance = "";
    odd.login_count = "12";
    const Player oddPlayer = Register();
    ASSERT_EQ(UpdateSession(oddPlayer, odd), 200);
    const Player linked = LinkedPlayer("Linked");
    Playing("Plain", 5);

    const auto path = "/userleaderboard/1/" + std::to_string(linked.id);
    const std::string stored = Get(path)->body;
    DashboardHeader answer;
    ASSERT_TRUE(wire::FromJson(stored, answer));
    // Reading the answer and writing it again must give the same bytes. A member out of order or
    // escaped another way would still parse, so comparing fields alone would miss it.
    EXPECT_EQ(wire::ToJson(answer), stored) << "members, order and escapes as the record writes them";
    ASSERT_EQ(answer.payload.size(), 3u);
    // The odd player's 700 chips stand between Linked and Plain's 5, hence the second row.
    const DashboardPayload& row = answer.payload[1];
    EXPECT_EQ(row.username, odd.username);
    EXPECT_EQ(row.userstats, odd.userstats);
    EXPECT_EQ(row.platform, odd.platform);
    EXPECT_EQ(row.wins, odd.wins);
    EXPECT_EQ(row.avatar_id, odd.avatar_id);
    EXPECT_EQ(row.appid, "7");
    EXPECT_EQ(row.multibalance, "");
    EXPECT_EQ(row.login_count, "12");
    EXPECT_EQ(row.balance, "700");
    // An account that is not linked shows "0" as its userid, while a linked one shows its social
    // id.
    EXPECT_EQ(row.userid, "0");
    EXPECT_EQ(answer.payload[0].userid, linked.socialId);
    EXPECT_EQ(answer.message, "1");

    // Rows of an older schema have no public fields yet: the board reads their sessions.
    DatabaseUrl::Open(databaseUrl, 1)->Write([](SqlSession& sql) { sql.Execute("UPDATE accounts SET public_fields = NULL"); });
    // The stored public fields are now NULL for all accounts, yet the text must match the first
    // answer byte for byte, so both ways of building a row have to be changed together.
    EXPECT_EQ(Get(path)->body, stored);
}

TEST_P(LeaderboardEndpointsTest, ANewWeekStartsOnMondayAtMidnightUtc) {
    // The last second of a week; one more, 1710115200, is Monday's midnight.
    const std::int64_t sundayLate = 1710115199; // 2024-03-10 23:59:59 UTC
    SetTime(sundayLate);
    const Player old = Playing("LastWeek", 5000);
    EXPECT_EQ(Weekly(old).message, "1");

    SetTime(sundayLate + 1);
    auto answer = Weekly(old);
    // No job has to clear the board: moving the clock by one second leaves last week's session off
    // it.
    EXPECT_TRUE(answer.payload.empty());
    // "0" means that the caller is not on this week's board, not that the request failed.
    EXPECT_EQ(answer.message, "0");
    EXPECT_EQ(answer.timeleft, "2024-03-11T00:00:00+00:00");

    const Player fresh = Playing("ThisWeek", 10);
    answer = Weekly(old);
    // LastWeek's 5000 chips would outrank these 10, so the order shows that the week is checked
    // and not just the balance.
    EXPECT_EQ(Names(answer), std::vector<std::string>{"ThisWeek"});
    EXPECT_EQ(Weekly(fresh).message, "1");
}

TEST_P(LeaderboardEndpointsTest, OtherPlayerDataCarriesTheWeeklyRankOrZeroAndTheBoardsSize) {
    const Player rich = Playing("Rich", 800);
    Playing("Richer", 900);
    const Player idle = Register();
    OtherPlayerHeader answer;
    ASSERT_TRUE(wire::FromJson(Get("/otherplayer/1/" + std::to_string(rich.id))->body, answer));
    EXPECT_TRUE(answer.success);
    // Richer's 900 stands above Rich's 800, so the rank is 2.
    EXPECT_EQ(answer.message, "2");
    EXPECT_EQ(answer.payload.username, "Rich");
    EXPECT_EQ(answer.weeklyplayers, 2) << "the idle account is not on this week's board";
    ASSERT_TRUE(wire::FromJson(Get("/otherplayer/1/" + std::to_string(idle.id))->body, answer));
    // A player without a session this week still has public data to show, with rank 0, and the
    // board's size stays 2.
    EXPECT_EQ(answer.message, "0");
    EXPECT_EQ(answer.weeklyplayers, 2);
}

TEST_P(LeaderboardEndpointsTest, TheFriendsListRanksTheGivenSocialIdsAsArrayOrText) {
    const Player ann = LinkedPlayer("Ann");
    const Player ben = LinkedPlayer("Ben");
    const Player cat = LinkedPlayer("Cat");
    ASSERT_EQ(UpdateSession(ann, Session("Ann", 300, ann.socialId)), 200);
    ASSERT_EQ(UpdateSession(ben, Session("Ben", 900, ben.socialId)), 200);
    ASSERT_EQ(UpdateSession(cat, Session("Cat", 600, cat.socialId)), 200);

    // Ben's row is of an older schema, without stored public fields.
    DatabaseUrl::Open(databaseUrl, 1)->Write([&](SqlSession& sql) { sql.Execute("UPDATE accounts SET public_fields = NULL WHERE id = $1", {ben.id}); });
    // Cat is left out on purpose: her 600 would rank between Ben and Ann if the board took in
    // players not asked for. No player here has the id "123", and it must be skipped without
    // failing the request.
    const std::string ids = "\"" + ann.socialId + "\",\"" + ben.socialId + "\",\"123\"";
    const std::string list = "[" + ids + "]";
    // The same list goes once as a JSON array and once as a string that holds the array's text;
    // both must give the same board.
    for (const std::string& body : {wire::Json{{"appid", "1"}, {"list", wire::Json::parse(list)}}.dump(),
                                    wire::Json{{"appid", "1"}, {"list", list}}.dump()}) {
        DashboardHeader answer;
        const auto result = Post("/socialleaderboard", body);
        ASSERT_EQ(result->status, 200) << body << " " << result->body;
        ASSERT_TRUE(wire::FromJson(result->body, answer));
        EXPECT_TRUE(answer.success);
        EXPECT_EQ(Names(answer), (std::vector<std::string>{"Ben", "Ann"})) << body;
        // The friends board tells no rank, unlike the weekly one.
        EXPECT_EQ(answer.message, "");
        // Written from the stored rows: the record's own text, each row as the player's own data.
        EXPECT_EQ(wire::ToJson(answer), result->body);
        // Ben's row is built without stored public fields and Ann's with them, and both must equal
        // what /otherplayer gives for the same account.
        for (const DashboardPayload& row : answer.payload) {
            OtherPlayerHeader other;
            ASSERT_TRUE(wire::FromJson(Get("/otherplayer/1/" + std::to_string(row.id))->body, other));
            EXPECT_EQ(wire::ToJson(row), wire::ToJson(other.payload));
        }
    }
    // Text that does not parse as an array is refused, and so is an array whose entries are
    // objects instead of ids; neither is taken as an empty list.
    EXPECT_EQ(Post("/socialleaderboard", R"({"appid":"1","list":"not a list"})")->status, 400);
    EXPECT_EQ(Post("/socialleaderboard", R"({"appid":"1","list":[{"id":1}]})")->status, 400);
}

} // namespace
} // namespace server::testing

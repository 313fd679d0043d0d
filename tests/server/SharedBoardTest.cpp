// The weekly board shared by the process: the same answers as a read of the database once it
// has caught up, and out of date by no more than its lag.
#include "ServiceFixture.h"

#include "server/storage/DatabaseUrl.h"

#include <thread>

namespace server::testing {
namespace {

class SharedBoardTest : public ServiceFixture {
protected:
    ServiceOptions Lagging(std::chrono::milliseconds lag) {
        ServiceOptions options = Options();
        options.boardLag = lag;
        return options;
    }
    Player Playing(const std::string& name, std::int64_t balance) {
        const Player player = Register(name);
        EXPECT_EQ(UpdateSession(player, Session(name, balance)), 200);
        return player;
    }
    std::string Answer(const std::string& path) {
        const auto result = Get(path);
        return result ? std::to_string(result->status) + " " + result->body : "no answer";
    }
    // The weekly board and the player's own data as asked by the player.
    std::string Boards(std::int64_t id) {
        return Answer("/userleaderboard/1/" + std::to_string(id)) + "\n" + Answer("/otherplayer/1/" + std::to_string(id));
    }
    std::string Rank(std::int64_t id) {
        const auto result = Get("/otherplayer/1/" + std::to_string(id));
        return result ? std::to_string(result->status) + " " + Json(result).value("message", "?") : "no answer";
    }
    // The rank once the board read again beside the requests has arrived (within 10 s).
    std::string RankWhenRead(std::int64_t id, const std::string& expected) {
        std::string rank = Rank(id);
        for (int i = 0; i < 2000 && rank != expected; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            rank = Rank(id);
        }
        return rank;
    }
};
BRINDLE_ON_BOTH_BACKENDS(SharedBoardTest);

TEST_P(SharedBoardTest, AnswersAsTheDatabaseReadOnceCaughtUp) {
    // More players than the board shows, in ties of up to four, some of last week, some never
    // playing, a linked one and rows from before the stored public fields.
    SetTime(wednesday - 7 * 86400);
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 6; ++i) ids.push_back(Playing("Old" + std::to_string(i), 90000 + i).id);
    SetTime(wednesday);
    for (int i = 0; i < 130; ++i) ids.push_back(Playing("P" + std::to_string(i), (i * 37) % 33 * 100).id);
    for (int i = 0; i < 3; ++i) ids.push_back(Register("Idle").id);
    ids.push_back(LinkedPlayer("Linked").id);
    DatabaseUrl::Open(databaseUrl, 1)->Write([](SqlSession& sql) { sql.Execute("UPDATE accounts SET public_fields = NULL WHERE id % 5 = 0"); });
    ids.push_back(0);
    ids.push_back(ids.back() + 1000); // no such account

    std::vector<std::string> exact;
    for (const std::int64_t id : ids) exact.push_back(Boards(id));
    ASSERT_EQ(Json(Get("/userleaderboard/1/" + std::to_string(ids[20])))["payload"].size(), 100u);

    Restart(Lagging(std::chrono::seconds(1)));
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(Boards(ids[i]), exact[i]) << ids[i];
}

TEST_P(SharedBoardTest, AWriteShowsOnceTheBoardIsOlderThanItsLag) {
    Restart(Lagging(std::chrono::seconds(2)));
    const Player first = Playing("First", 100);
    const Player second = Register("Second");
    // The board was read at the start, before either played: they are known, and unranked.
    EXPECT_EQ(Rank(first.id), "200 0");
    EXPECT_EQ(Json(Get("/userleaderboard/1/" + std::to_string(second.id)))["message"], "0");
    EXPECT_EQ(Get("/userleaderboard/1/" + std::to_string(second.id + 1))->status, 404);

    SetTime(wednesday + 1);
    ASSERT_EQ(UpdateSession(second, Session("Second", 500)), 200);
    EXPECT_EQ(Rank(second.id), "200 0") << "younger than the lag";
    SetTime(wednesday + 2);
    // The request that finds the board out of date is answered from it; it is read again
    // beside the requests.
    EXPECT_EQ(RankWhenRead(second.id, "200 1"), "200 1");
    const auto board = Json(Get("/userleaderboard/1/" + std::to_string(first.id)));
    EXPECT_EQ(board["message"], "2");
    ASSERT_EQ(board["payload"].size(), 2u);
    EXPECT_EQ(board["payload"][0]["username"], "Second");

    // A clock set back, or a new week, reads the board again whatever its age; a new week's
    // first request waits for it.
    SetTime(wednesday + 1);
    ASSERT_EQ(UpdateSession(first, Session("First", 900)), 200);
    EXPECT_EQ(RankWhenRead(first.id, "200 1"), "200 1");
    // Twice the lag after, the request waits for the read.
    ASSERT_EQ(UpdateSession(second, Session("Second", 2000)), 200);
    const std::int64_t nextMonday = 1710115200;
    SetTime(nextMonday - 1);
    EXPECT_EQ(Rank(second.id), "200 1");
    SetTime(nextMonday);
    const auto fresh = Json(Get("/userleaderboard/1/" + std::to_string(first.id)));
    EXPECT_EQ(fresh["message"], "0");
    EXPECT_TRUE(fresh["payload"].empty());
    EXPECT_EQ(fresh["timeleft"], "2024-03-11T00:00:00+00:00");
}

} // namespace
} // namespace server::testing

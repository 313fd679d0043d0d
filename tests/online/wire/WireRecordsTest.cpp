// The web service's records keep their members' names and order on the wire.
#include "wire/DashboardHeader.h"
#include "wire/FeedbackPayload.h"
#include "wire/Gift.h"
#include "wire/GiftsPayload.h"
#include "wire/RegisterUserRequest.h"
#include "wire/SocialLeaderboardRequest.h"
#include "wire/UserRegistrationHeader.h"
#include "wire/UserSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the top-level member names in the order the JSON value yields them. The default
// argument lets a test name just the type, as in Keys<UserSession>(), and check a default record.
template <class Record>
std::vector<std::string> Keys(const Record& record = {}) {
    std::vector<std::string> keys;
    // Kept in a named variable because items() refers to the value it was called on; called
    // directly on the temporary in the loop header, it could outlive that value.
    const wire::Json json = wire::ToJsonValue(record);
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    return keys;
}

// Puts 1 to 4 between the two parts: "_task" and "completed" give _task1completed up to
// _task4completed.
std::vector<std::string> Numbered(const std::string& before, const std::string& after) {
    std::vector<std::string> keys;
    for (int i = 1; i <= 4; ++i) keys.push_back(before + std::to_string(i) + after);
    return keys;
}

// Flattens the lists in argument order without sorting or removing duplicates, so the expected
// order is the order written in the call.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(WireRecordsTest, SessionAndPayloadMembersKeepTheirOrder) {
    // Spelled out because the names don't follow the pattern Numbered produces: two of them end in
    // 1 and none covers the whole range.
    const std::vector<std::string> dailyTasks{"_dailybettask1", "_dailywintask1", "_dailyroundtask2", "_dailybetspottask3",
                                              "_dailybetunlocktask4"};
    // The run of task members that UserSession and RegisterUserPayload have in common. _language
    // and _previoustask4number sit between the numbered groups, so the groups can't be merged into
    // one loop.
    const auto taskTail = Join({Numbered("_task", "completed"), Numbered("_collectedtask", ""), {"_language"},
                                Numbered("_activetask", ""), {"_previoustask4number"}, Numbered("_dailytaskreward", ""),
                                {"_previoustask4complete"}});
    EXPECT_EQ(Keys<UserSession>(),
              Join({{"username", "userstats", "email", "balance", "appid", "gameplayedOffline", "wins", "losecount", "ddnq",
                     "foldcount", "bonusplay", "bonusfold", "login_count", "gameplayedonline", "gameplayedpractice", "level",
                     "userid", "platform", "avatar_id", "_rewardprevious", "_rewardsatus", "_rewarddata", "multibalance"},
                    dailyTasks, taskTail}));
    // gameplayedOffline and gameplayedoffline are two separate members that differ in one letter's
    // case; both must stay. The secret comes after the shared task members, at the very end.
    EXPECT_EQ(Keys<RegisterUserPayload>(),
              Join({{"appid", "balance", "userstats", "current_login_at", "email", "gameplayedOffline", "avatar_id",
                     "gameplayedpractice", "id", "last_login_at", "level", "login_count", "platform", "userid", "username",
                     "wins", "gameplayedoffline", "gameplayedonline", "_rewardprevious", "_rewardsatus", "_rewarddata"},
                    dailyTasks, taskTail, {"secret"}}));
    // Shares many names with the two records above but orders them differently and has no task
    // members, so the lists aren't interchangeable.
    EXPECT_EQ(Keys<DashboardPayload>(),
              (std::vector<std::string>{"appid", "balance", "current_login_at", "email", "userstats", "gameplayedOffline",
                                        "losecount", "ddnq", "foldcount", "bonusplay", "bonusfold", "gameplayedonline",
                                        "gameplayedpractice", "id", "last_login_at", "level", "login_count", "platform",
                                        "userid", "username", "wins", "avatar_id", "multibalance"}));
}

TEST(WireRecordsTest, SmallRecordsAndRequestBodies) {
    // The defaults are part of the check: appid is the text "1", while gifttype and giftid are
    // numbers.
    EXPECT_EQ(wire::ToJson(Gift{}), R"({"giftname":"","from_username":"","giftfrom":"","giftto":"","gifttype":1,"appid":"1","giftid":0})");
    EXPECT_EQ(Keys<GiftsPayload>(), (std::vector<std::string>{"appid", "from_username", "giftfrom", "giftid", "giftname", "giftto", "gifttype"}));
    EXPECT_EQ(Keys<FeedbackPayload>(), (std::vector<std::string>{"appid", "userid", "name", "message", "location", "language", "messagetype"}));
    EXPECT_EQ(Keys<DashboardHeader>(), (std::vector<std::string>{"message", "payload", "success", "timeleft"}));
    EXPECT_EQ(wire::ToJson(RegisterUserRequest{}), R"({"username":"Guest","appid":"1"})");
    SocialLeaderboardRequest friends;
    // The list is a string that happens to contain JSON, not an array member. It is therefore
    // written in quotes with its inner quotes escaped.
    friends.list = R"(["12","34"])";
    EXPECT_EQ(wire::ToJson(friends), R"({"appid":"1","list":"[\"12\",\"34\"]"})");
}

TEST(WireRecordsTest, AnswersReadWithUntypedMembersAndKeepDefaultsForAbsentOnes) {
    UserRegistrationHeader answer;
    // The null platform and the unknown extra don't fail the read. The id is 2^53 + 1, so it would
    // come back as 9007199254740992 if it passed through a double.
    ASSERT_TRUE(wire::FromJson(R"({"message":"","success":true,"extra":1,
        "payload":{"id":9007199254740993,"wins":3,"platform":null,"email":"a@b","balance":"250"}})", answer));
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(answer.payload.id, 9007199254740993);
    // Sent in quotes and kept as text, not turned into a number.
    EXPECT_EQ(answer.payload.balance, "250");
    EXPECT_EQ(answer.payload.level, "");
    // Quoted digits aren't converted for a numeric member either: "9" is refused where 9 would be
    // read.
    EXPECT_FALSE(wire::FromJson(R"({"payload":{"id":"9"}})", answer)) << "the server id is a number";
}

} // namespace

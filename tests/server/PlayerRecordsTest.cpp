// The owner's and the public copy of an account, to the byte: every stored member lands in its
// own place, in the order the game reads, and the public copy never carries the e-mail.
#include "server/api/PlayerRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace server {
namespace {

// An account whose session members each hold their own name, so a member copied from the wrong
// place or not at all shows in the text.
AccountRow EveryMemberDistinct(const std::string& socialId) {
    AccountRow account;
    account.id = 31;
    account.username = "row-name";
    account.socialId = socialId;
    account.balance = 4200;
    account.level = 9;
    // The two login times lie 86400 seconds apart, so the copies must show 2024-03-06T12:00:00 and
    // 2024-03-05T12:00:00. If the two were swapped, the dates in the expected texts would differ.
    account.currentLoginAt = 1709726400;  // 2024-03-06 12:00:00 UTC
    account.lastLoginAt = 1709640000;
    wire::Json named = wire::Json::object();
    // Fills the session from its own comma-separated field list, so a member added to that list
    // gets a value here without a change to this test. Each pass cuts one name off the front until
    // the view is empty.
    for (std::string_view list = UserSession::jsonFieldList(); !list.empty();) {
        const std::size_t comma = list.find(',');
        // Without a further comma the count is npos, and substr then takes all that is left, so
        // the last name needs no special case.
        std::string_view field = list.substr(0, comma);
        while (field.starts_with(' ')) field.remove_prefix(1);
        // For a field "wins" this stores "s.wins". The "s." prefix separates session values from
        // row values: "row-name" in a copy came from the row, while "s.username" would have come
        // from the session.
        named[std::string(field)] = "s." + std::string(field);
        // The npos test is needed because npos + 1 wraps to 0: substr(0) would return the same
        // last name again and the loop would not end.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    // EXPECT rather than ASSERT, because this helper returns a value and the ASSERT macros work
    // only in functions returning void.
    EXPECT_TRUE(wire::FromJson(named.dump(), account.session));
    // A spot check that a listed name really reached its member, so a later mismatch points at the
    // copying and not at this setup.
    EXPECT_EQ(account.session._previoustask4complete, "s._previoustask4complete");
    return account;
}

TEST(PlayerRecords, TheOwnedAndThePublicCopyAreExactlyTheseTexts) {
    const AccountRow account = EveryMemberDistinct("1234567890");
    // The comparison is on the whole text, so key order counts as well as values. The id is a bare
    // number while balance and level are row numbers sent as text. Both gameplayedOffline and
    // gameplayedoffline carry the session's gameplayedOffline value, and the secret passed in
    // comes last.
    EXPECT_EQ(wire::ToJson(PlayerRecords::Owned(account, "the-secret")),
              R"({"appid":"s.appid","balance":"4200","userstats":"s.userstats",)"
              R"("current_login_at":"2024-03-06T12:00:00+00:00","email":"s.email",)"
              R"("gameplayedOffline":"s.gameplayedOffline","avatar_id":"s.avatar_id",)"
              R"("gameplayedpractice":"s.gameplayedpractice","id":31,"last_login_at":"2024-03-05T12:00:00+00:00",)"
              R"("level":"9","login_count":"s.login_count","platform":"s.platform","userid":"1234567890",)"
              R"("username":"row-name","wins":"s.wins","gameplayedoffline":"s.gameplayedOffline",)"
              R"("gameplayedonline":"s.gameplayedonline","_rewardprevious":"s._rewardprevious",)"
              R"("_rewardsatus":"s._rewardsatus","_rewarddata":"s._rewarddata",)"
              R"("_dailybettask1":"s._dailybettask1","_dailywintask1":"s._dailywintask1",)"
              R"("_dailyroundtask2":"s._dailyroundtask2","_dailybetspottask3":"s._dailybetspottask3",)"
              R"("_dailybetunlocktask4":"s._dailybetunlocktask4","_task1completed":"s._task1completed",)"
              R"("_task2completed":"s._task2completed","_task3completed":"s._task3completed",)"
              R"("_task4completed":"s._task4completed","_collectedtask1":"s._collectedtask1",)"
              R"("_collectedtask2":"s._collectedtask2","_collectedtask3":"s._collectedtask3",)"
              R"("_collectedtask4":"s._collectedtask4","_language":"s._language","_activetask1":"s._activetask1",)"
              R"("_activetask2":"s._activetask2","_activetask3":"s._activetask3","_activetask4":"s._activetask4",)"
              R"("_previoustask4number":"s._previoustask4number","_dailytaskreward1":"s._dailytaskreward1",)"
              R"("_dailytaskreward2":"s._dailytaskreward2","_dailytaskreward3":"s._dailytaskreward3",)"
              R"("_dailytaskreward4":"s._dailytaskreward4","_previoustask4complete":"s._previoustask4complete",)"
              R"("secret":"the-secret"})");
    // The public copy keeps its email key but with an empty value, and it has no secret key at
    // all. Its order and its set of keys differ from the owned copy: losecount, ddnq and
    // multibalance, for example, appear only here, so the two expected texts have to be maintained
    // separately.
    EXPECT_EQ(wire::ToJson(PlayerRecords::Public(account)),
              R"({"appid":"s.appid","balance":"4200","current_login_at":"2024-03-06T12:00:00+00:00","email":"",)"
              R"("userstats":"s.userstats","gameplayedOffline":"s.gameplayedOffline","losecount":"s.losecount",)"
              R"("ddnq":"s.ddnq","foldcount":"s.foldcount","bonusplay":"s.bonusplay","bonusfold":"s.bonusfold",)"
              R"("gameplayedonline":"s.gameplayedonline","gameplayedpractice":"s.gameplayedpractice","id":31,)"
              R"("last_login_at":"2024-03-05T12:00:00+00:00","level":"9","login_count":"s.login_count",)"
              R"("platform":"s.platform","userid":"1234567890","username":"row-name","wins":"s.wins",)"
              R"("avatar_id":"s.avatar_id","multibalance":"s.multibalance"})");

    const AccountRow guest = EveryMemberDistinct("");
    // An account without a social id is sent with userid "0" in both copies, not with an empty
    // text.
    EXPECT_EQ(PlayerRecords::Owned(guest, "").userid, "0");
    EXPECT_EQ(PlayerRecords::Public(guest).userid, "0");
}

} // namespace
} // namespace server

// What one player can send to harm another or the board: gifts that would zero a receiver or
// mint chips, names forged, gift lists flooded, session members padded. Each case checks the
// answer and what the database holds afterwards.
#include "HostileClient.h"

#include "wire/DashboardHeader.h"
#include "wire/GiftAnswer.h"
#include "wire/ReceivedGiftsHeader.h"
#include "server/api/SessionLimits.h"

#include <set>
#include <thread>

namespace server::testing {
namespace {

class HostileClientTest : public ServiceFixture {
protected:
    // Restarting replaces the service, so a HostileClient made before this call must not be used
    // after it; take a new one from mallory(). Left out, the largest gift stays at the default of
    // GiftLimits.
    void Limits(std::int64_t perDay, std::int64_t largest = GiftLimits{}.largestGift) {
        auto options = Options();
        options.giftLimits = {largest, perDay};
        Restart(std::move(options));
    }
    // Binds to the client of the moment, which is why it builds a new object on each call instead
    // of keeping one.
    HostileClient mallory() { return HostileClient(*client, databaseUrl); }
    // The result must hold an answer: it is read without a check for a failed connection.
    static ReceivedGiftsHeader Page(const httplib::Result& result) {
        ReceivedGiftsHeader page;
        EXPECT_EQ(result->status, 200);
        EXPECT_TRUE(wire::FromJson(result->body, page));
        return page;
    }
};
BRINDLE_ON_BOTH_BACKENDS(HostileClientTest);

TEST_P(HostileClientTest, AChipGiftTakesOnlyAPlainAmountUpToTheLargestOffered) {
    const Player mal = LinkedPlayer("Mal", 1'000'000);
    const Player ann = LinkedPlayer("Ann", 777);
    auto hostile = mallory();
    // The first two are the largest 64-bit integer and the one after it, which no longer fits.
    // 50001 is one more than the 50000 accepted below. The rest are zero, negative or not written
    // as plain digits: a leading zero, an exponent, spaces, a sign, nothing, and a digit five that
    // is not ASCII.
    for (const std::string amount : {"9223372036854775807", "9223372036854775808", "50001", "0", "-5", "007", "1e3", " 5",
                                     "5 ", "+5", "", "٥"}) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(hostile.Gift(mal, ann.socialId, amount)->status, 400);
    }
    EXPECT_EQ(hostile.Gift(mal, ann.socialId, "5", 3)->status, 400) << "a request carries \"0\"";
    EXPECT_EQ(hostile.Gift(mal, mal.socialId, "50")->status, 400) << "to oneself";
    EXPECT_EQ(hostile.Gift(mal, mal.socialId, "0", 3)->status, 400) << "asking oneself";
    EXPECT_EQ(hostile.Gift(mal, std::string(65, '7'), "50")->status, 400) << "a receiver id no one can have";
    // Status codes alone could hide a gift stored before its refusal, so the sender's count, the
    // receiver's list and the receiver's balance are checked too.
    EXPECT_EQ(hostile.GiftsFrom(mal.id), 0);
    EXPECT_TRUE(Page(hostile.Waiting(ann)).payload.empty());
    EXPECT_EQ(hostile.StoredBalance(ann.id), 777);

    // The largest amount goes through, and so does a type 3 request once it carries "0".
    EXPECT_EQ(hostile.Gift(mal, ann.socialId, "50000")->status, 200);
    EXPECT_EQ(hostile.Gift(mal, ann.socialId, "0", 3)->status, 200);

    // The operator's own largest gift.
    Limits(50, 100);
    auto again = mallory(); // on the restarted service
    EXPECT_EQ(again.Gift(mal, ann.socialId, "101")->status, 400);
    EXPECT_EQ(again.Gift(mal, ann.socialId, "100")->status, 200);
    // The 50000, the request and the 100 after the restart make 3: gifts stored before a restart
    // still count, and the refused 101 left nothing.
    EXPECT_EQ(again.GiftsFrom(mal.id), 3);
}

// What may be given is the stored balance less the gifts sent since it was stored. Here 1000 - 600
// leaves 400, the request takes nothing, and 400 more leaves 0, so even 1 chip is refused. A new
// session with 300 starts the sum again.
TEST_P(HostileClientTest, AGiftNeverExceedsTheStoredBalanceLessWhatWasGivenSince) {
    const Player mal = LinkedPlayer("Mal", 1000);
    const Player ann = LinkedPlayer("Ann");
    auto hostile = mallory();
    EXPECT_EQ(hostile.Gift(mal, ann.socialId, "1001")->status, 409);
    EXPECT_EQ(hostile.Gift(mal, ann.socialId, "600")->status, 200);
    const auto refused = hostile.Gift(mal, ann.socialId, "600");
    EXPECT_EQ(refused->status, 409) << "400 of the 1000 are left";
    // The refusal tells the player how much is left, here 400.
    EXPECT_NE(Json(refused)["message"].get<std::string>().find("400"), std::string::npos) << refused->body;
    EXPECT_EQ(hostile.Gift(mal, ann.socialId, "0", 3)->status, 200) << "a request costs nothing";
    EXPECT_EQ(hostile.Gift(mal, ann.socialId, "400")->status, 200);
    EXPECT_EQ(hostile.Gift(mal, ann.socialId, "1")->status, 409);

    // The device's session after those gifts holds their chips taken off: the new balance
    // counts from there, and gifts sent before it are not taken twice.
    EXPECT_EQ(UpdateSession(mal, Session("Mal", 300, mal.socialId)), 200);
    // If the earlier 1000 chips of gifts still counted against the new balance of 300, this gift
    // would be refused.
    EXPECT_EQ(hostile.Gift(mal, ann.socialId, "300")->status, 200);
    EXPECT_EQ(hostile.Gift(mal, ann.socialId, "1")->status, 409);
    // A session claiming more chips is the only way to more: the receiver is never touched.
    EXPECT_EQ(hostile.GiftsFrom(mal.id), 4);
    // Sending changes nothing in the receiver's stored balance, although 1300 chips were sent to
    // Ann.
    EXPECT_EQ(hostile.StoredBalance(ann.id), 1000);

    // A guest's stored balance is 0 until its first session: nothing to give.
    const Player fresh = Register();
    EXPECT_EQ(hostile.StoredBalance(fresh.id), 0);
}

// Checking the balance and recording the gift must act as one step. If two senders could both read
// 1000 before either gift was recorded, both would pass and 2000 chips would be given from 1000.
TEST_P(HostileClientTest, SendersRacingWithTheirWholeBalanceGiveItOnce) {
    const Player mal = LinkedPlayer("Mal", 1000);
    const Player ann = LinkedPlayer("Ann");
    constexpr int rounds = 4;
    for (int round = 0; round < rounds; ++round) {
        // Each session stores 1000 chips anew, to give once more.
        ASSERT_EQ(UpdateSession(mal, Session("Mal", 1000, mal.socialId)), 200);
        std::atomic<int> taken{0};
        std::vector<std::thread> racers;
        for (int i = 0; i < 8; ++i)
            racers.emplace_back([&] {
                // Each thread has its own client, because a shared httplib client sends its
                // requests one after another and the race would not happen.
                httplib::Client own("127.0.0.1", service->port());
                HostileClient racer(own, databaseUrl);
                const auto result = racer.Gift(mal, ann.socialId, "1000");
                // A request that got no answer is not counted as taken, and the null check keeps
                // the thread from reading a missing response.
                if (result && result->status == 200) ++taken;
            });
        for (auto& racer : racers) racer.join();
        EXPECT_EQ(taken.load(), 1) << "round " << round;
    }
    // One gift for each of the 4 rounds: the count in the database would show a second gift stored
    // behind a refusal.
    EXPECT_EQ(mallory().GiftsFrom(mal.id), rounds);
}

TEST_P(HostileClientTest, TheSendersNameShownIsItsAccountsNotTheBodys) {
    const Player mal = LinkedPlayer("Mal");
    const Player ann = LinkedPlayer("Ann");
    auto hostile = mallory();
    const auto created = hostile.Gift(mal, ann.socialId, "10", 1, "Support Team");
    ASSERT_EQ(created->status, 200);
    EXPECT_EQ(Json(created)["payload"]["from_username"], "Mal");
    // The 5000-character name does not fail the request, since the body's name is not used for
    // what is shown.
    ASSERT_EQ(hostile.Gift(mal, ann.socialId, "0", 3, std::string(5000, 'x'))->status, 200) << "whatever it says";
    for (const GiftsPayload& gift : Page(hostile.Waiting(ann)).payload) EXPECT_EQ(gift.from_username, "Mal");

    // Renamed since, the sender shows as it is called now.
    EXPECT_EQ(UpdateSession(mal, Session("Malcolm", 990, mal.socialId)), 200);
    // Gifts sent before the rename show the new name as well, so the name follows the account and
    // is not fixed when the gift is made.
    for (const GiftsPayload& gift : Page(hostile.Waiting(ann)).payload) EXPECT_EQ(gift.from_username, "Malcolm");
}

TEST_P(HostileClientTest, ASenderMakesAtMostTheDailyLimitOfGiftsAndRequests) {
    // Must come before the players and `hostile`, since it restarts the service they talk to.
    Limits(3);
    const Player mal = LinkedPlayer("Mal");
    const Player ann = LinkedPlayer("Ann");
    auto hostile = mallory();
    const std::string key = "00112233445566778899aabbccddeeff";
    // The key is kept so that the same request can be repeated once the limit is reached.
    ASSERT_EQ(hostile.Gift(mal, ann.socialId, "10", 1, "", key)->status, 200);
    // An hour passes after the first gift, so that it leaves the day alone while the next two
    // still count.
    SetTime(wednesday + 3600);
    ASSERT_EQ(hostile.Gift(mal, ann.socialId, "0", 3)->status, 200);
    ASSERT_EQ(hostile.Gift(mal, ann.socialId, "10")->status, 200);
    const auto refused = hostile.Gift(mal, ann.socialId, "0", 3);
    EXPECT_EQ(refused->status, 429);
    // The first gift is 3600 s old when the fourth is tried, so the wait is 86400 - 3600 = 82800
    // s.
    EXPECT_EQ(refused->get_header_value("Retry-After"), std::to_string(24 * 3600 - 3600)) << "when the first leaves the day";
    // The repeat is recognised by its key before the limit can refuse it, and the count stays at
    // 3.
    EXPECT_EQ(hostile.Gift(mal, ann.socialId, "10", 1, "", key)->status, 200) << "a repeat is no new gift";
    EXPECT_EQ(hostile.GiftsFrom(mal.id), 3);

    // A day and one second after the first gift only that one has dropped out. The two sent an
    // hour later still count, so there is room for one more and the next is refused.
    SetTime(wednesday + 24 * 3600 + 1);
    EXPECT_EQ(hostile.Gift(mal, ann.socialId, "10")->status, 200);
    EXPECT_EQ(hostile.Gift(mal, ann.socialId, "10")->status, 429);
    const Player ben = LinkedPlayer("Ben");
    EXPECT_EQ(hostile.Gift(ben, ann.socialId, "10")->status, 200) << "the limit is each sender's";
}

TEST_P(HostileClientTest, AFloodOfJunkGiftsHidesNoRealOne) {
    // The limit has to exceed the 200 junk gifts, or the flood would stop at the daily limit and
    // never fill several pages.
    Limits(250);
    const Player friendly = LinkedPlayer("Friend");
    const Player mal = LinkedPlayer("Mal", 1'000'000);
    const Player ann = LinkedPlayer("Ann");
    auto hostile = mallory();
    // The real gift is sent first, which makes it the oldest and puts it behind the whole flood.
    const auto real = hostile.Gift(friendly, ann.socialId, "500");
    ASSERT_EQ(real->status, 200);
    const std::int64_t realId = Json(real)["payload"]["giftid"].get<std::int64_t>();
    for (int i = 0; i < 200; ++i) ASSERT_EQ(hostile.Gift(mal, ann.socialId, "1")->status, 200);

    std::vector<std::int64_t> ids;
    std::int64_t before = 0;
    int pages = 0;
    // `next` is passed back as the following page's `before`, and 0 ends the list. With at most 50
    // gifts a page, 201 need at least 5 pages; the cap of 10 ends the loop if 0 never comes.
    do {
        const auto page = Page(hostile.Waiting(ann, before));
        // The total covers the whole list, not what remains after `before`, so it is 201 on each
        // page.
        EXPECT_EQ(page.waiting, 201);
        EXPECT_LE(page.payload.size(), 50u);
        for (const GiftsPayload& gift : page.payload) ids.push_back(gift.giftid);
        before = page.next;
    } while (before != 0 && ++pages < 10);
    ASSERT_EQ(ids.size(), 201u);
    // Sorted when read from the back means falling ids from the front.
    EXPECT_TRUE(std::is_sorted(ids.rbegin(), ids.rend())) << "newest first";
    EXPECT_EQ(std::set<std::int64_t>(ids.begin(), ids.end()).size(), 201u) << "no gift on two pages";
    // The oldest gift ends the last page: paging reaches it however many newer ones lie on top.
    EXPECT_EQ(ids.back(), realId);
    EXPECT_EQ(hostile.Waiting(ann, 0)->status, 200);
    EXPECT_EQ(Get("/sendgift/1/" + ann.socialId + "?before=x", Bearer(ann.secret))->status, 400);
}

TEST_P(HostileClientTest, EverySessionMemberIsBoundedAndARefusalNamesIt) {
    const Player mal = LinkedPlayer("Mal");
    auto hostile = mallory();
    const std::string before = hostile.StoredSession(mal.id);
    struct Case {
        // A pointer to member lets one loop spoil a different field in each case.
        std::string UserSession::*member;
        std::string name;
        std::string text;
    };
    // One character more than the longest 64-bit integer, -9223372036854775808, which has 20 with
    // its sign.
    const std::string number21 = "123456789012345678901";
    // Some texts are too long: 33 characters of name where 32 pass below, 255 of email where 254
    // pass. Others are short but of the wrong form, such as the list in multibalance and the
    // markup in avatar_id.
    const std::vector<Case> cases{
        {&UserSession::_rewarddata, "_rewarddata", std::string(9000, 'x')},
        {&UserSession::_rewardsatus, "_rewardsatus", "{\"a\":\"" + std::string(9000, 'y') + "\"}"},
        {&UserSession::userstats, "userstats", std::string(600, ' ')},
        {&UserSession::username, "username", std::string(33, 'n')},
        {&UserSession::wins, "wins", number21},
        {&UserSession::balance, "balance", number21},
        {&UserSession::multibalance, "multibalance", "[1,2]"},
        {&UserSession::avatar_id, "avatar_id", "</script>"},
        {&UserSession::platform, "platform", std::string(21, 'p')},
        {&UserSession::email, "email", std::string(255, 'e')},
        {&UserSession::_task1completed, "_task1completed", std::string(9000, 'T')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh session for each case leaves one bad member, so the refusal can only be about
        // that one.
        UserSession session = Session("Mal", 5, mal.socialId);
        session.*c.member = c.text;
        const auto result = hostile.Session(mal, session);
        EXPECT_EQ(result->status, 400);
        // The quotes around the name keep a longer member name that contains it from matching.
        EXPECT_NE(Json(result)["message"].get<std::string>().find("\"" + c.name + "\""), std::string::npos) << result->body;
    }
    EXPECT_EQ(hostile.StoredSession(mal.id), before) << "nothing of a refused session is kept";
    // Each refused session claimed 5 chips, so a balance still at 1000 shows that it was not
    // stored on its own either.
    EXPECT_EQ(hostile.StoredBalance(mal.id), 1000);

    // At the limits, the session is taken.
    UserSession longest = Session(std::string(32, 'n'), 5, mal.socialId);
    longest._rewarddata = std::string(8192, 'x');
    // Brackets that never close pass: the limit here is on length, not on whether the text is
    // valid JSON.
    longest.userstats = std::string(512, '{');
    longest.wins = "-9223372036854775808";
    longest.email = std::string(254, 'e');
    EXPECT_EQ(hostile.Session(mal, longest)->status, 200);
}

TEST_P(HostileClientTest, TheWeeklyBoardStaysUnder64KiBWhateverPlayersStore) {
    Player last;
    for (int i = 0; i < 100; ++i) {
        last = Register();
        UserSession padded = Session(std::string(32, '"'), 1'000'000 + i);
        padded.userstats = std::string(512, '\x01');
        padded.platform = std::string(20, '\x02');
        for (std::string* number : {&padded.wins, &padded.losecount, &padded.ddnq, &padded.foldcount, &padded.bonusplay,
                                    &padded.bonusfold, &padded.login_count, &padded.gameplayedOffline, &padded.avatar_id,
                                    &padded.multibalance, &padded.appid, &padded.gameplayedonline, &padded.gameplayedpractice})
            *number = "-9223372036854775808";
        // Reward data must stay off the board: with 8192 more bytes in each row, fewer than 8 rows
        // would fit in 64 KiB and the check for more than 10 would fail.
        padded._rewarddata = std::string(8192, 'r');
        ASSERT_EQ(UpdateSession(last, padded), 200);
    }
    const auto board = Get("/userleaderboard/1/" + std::to_string(last.id));
    ASSERT_EQ(board->status, 200);
    EXPECT_LT(board->body.size(), 64u * 1024);
    DashboardHeader answer;
    ASSERT_TRUE(wire::FromJson(board->body, answer)) << "rows left off, the answer still reads";
    EXPECT_GT(answer.payload.size(), 10u);
    // The last player registered has 1,000,000 + 99 chips. Rows are dropped from the poor end, so
    // that player must still come first.
    EXPECT_EQ(answer.payload.front().balance, "1000099") << "the richest stay";

    // The friends board of the same players, linked, keeps the same bound.
    const Player mal = LinkedPlayer("Mal");
    wire::Json friends = wire::Json::array();
    for (int i = 0; i < 100; ++i) {
        Player pal = LinkedPlayer("Pal" + std::to_string(i));
        UserSession padded = Session("Pal", 2000 + i, pal.socialId);
        padded.userstats = std::string(512, '\x01');
        // These accounts are linked, so the update also carries the social token.
        ASSERT_EQ(UpdateSession(pal, padded, {{"X-Social-Token", pal.socialToken}}), 200);
        friends.push_back(pal.socialId);
    }
    const auto social = Post("/socialleaderboard", wire::Json{{"list", friends}}.dump(), Bearer(mal.secret));
    ASSERT_EQ(social->status, 200);
    EXPECT_LT(social->body.size(), 64u * 1024);
    ASSERT_TRUE(wire::FromJson(social->body, answer));
    EXPECT_GT(answer.payload.size(), 10u);
    // The richest friend has 2000 + 99 chips.
    EXPECT_EQ(answer.payload.front().balance, "2099");
}

// Compares the two sets both ways: a new session member without a limit fails, and so does a limit
// for a member that no longer exists.
TEST(SessionLimitsTest, EveryMemberOfTheSessionHasALimit) {
    std::set<std::string> limited;
    for (const auto& member : SessionLimits::Members()) limited.insert(member.name);
    std::string list(UserSession::jsonFieldList());
    std::set<std::string> members;
    for (std::size_t at = 0; at < list.size();) {
        // After the last comma find returns npos, and min turns that into the end of the list, so
        // the last name is read too.
        const std::size_t end = std::min(list.find(',', at), list.size());
        std::string name = list.substr(at, end - at);
        // Removes the space that follows a comma; otherwise the name would not match its limit.
        name.erase(0, name.find_first_not_of(' '));
        members.insert(name);
        at = end + 1;
    }
    EXPECT_EQ(limited, members);
}

} // namespace
} // namespace server::testing

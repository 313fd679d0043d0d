// Gifts between two linked players, the feedback chat, the leaderboards and the player's own
// data, against the real service on loopback.
#include "WebClientFixture.h"

#include "profile/GameRewards.h"
#include "profile/GameVar.h"

namespace {

// One client plays several people in turn: who it is depends on LocalPlayer's ids and secret,
// which linkedPlayer creates and become swaps.
class WebGiftsAndFeedbackTest : public WebClientFixture {
protected:
    // Registers and links a player; returns its social id, its server id and its secret.
    struct Linked {
        std::string socialId, serverId, secret, name;
    };
    Linked linkedPlayer(const std::string& name) {
        // With the id and secret of the previous player gone, the registration makes a new account
        // instead of carrying on with the old one.
        LocalPlayer::serverID.clear();
        LocalPlayer::accountSecret.clear();
        [this] { registerGuest(); }();
        const SocialLoginAnswer login = linkSocial(name);
        // A copy for become to use later. The new player also stays the current one.
        return {login.id, LocalPlayer::serverID, LocalPlayer::accountSecret, LocalPlayer::name};
    }
    // Switches the identity only. Balance and the client's social token remain those of whoever
    // was current before.
    void become(const Linked& player) {
        LocalPlayer::serverID = player.serverId;
        LocalPlayer::accountSecret = player.secret;
        LocalPlayer::facebookID = player.socialId;
        LocalPlayer::name = player.name;
    }
    // Runs a routine that reports ok / not ok, and answers what it reported.
    template <class Start>
    std::optional<bool> outcome(Start start) {
        // Stays empty when the routine never reports, so comparing with true or false fails in
        // that case too. The callback holds a reference to it and therefore must report before the
        // routine ends.
        std::optional<bool> ok;
        EXPECT_TRUE(run(start([&ok](bool answer) { ok = answer; })));
        return ok;
    }
};

TEST_F(WebGiftsAndFeedbackTest, AGiftArrivesIsConsumedOnceAndAFailedListKeepsThePreviousOne) {
    const Linked bob = linkedPlayer("Bob");
    // Ann is made last and is therefore the current player, whose secret goes with the gifts sent
    // below.
    const Linked ann = linkedPlayer("Ann");

    Gift gift;
    gift.giftname = "5000";
    gift.from_username = ann.name;
    gift.giftfrom = ann.socialId;
    gift.giftto = bob.socialId;
    EXPECT_EQ(outcome([&](CoreWebAPI::Done done) { return web->SendFriendGift(gift, done); }), true);
    gift.giftfrom = bob.socialId; // posing as someone else is refused
    EXPECT_EQ(outcome([&](CoreWebAPI::Done done) { return web->SendFriendGift(gift, done); }), false);

    become(bob);
    EXPECT_EQ(outcome([&](CoreWebAPI::Done done) { return web->GetReceivedGifts(bob.socialId, done); }), true);
    // A single entry also shows that the gift with the false sender was not stored.
    ASSERT_EQ(web->RecievGift.size(), 1u);
    EXPECT_EQ(GameVar::GiftRecievedNo, 1);
    EXPECT_EQ(web->RecievGift[0].giftname, "5000");
    EXPECT_EQ(web->RecievGift[0].giftfrom, ann.socialId);

    // Refused (another player's list) and failed (no service): both keep what was there.
    EXPECT_EQ(outcome([&](CoreWebAPI::Done done) { return web->GetReceivedGifts(ann.socialId, done); }), false);
    EXPECT_EQ(web->RecievGift.size(), 1u);
    EXPECT_EQ(GameVar::GiftRecievedNo, 1);

    // Copied out of the list, which a later fetch may replace.
    const std::int64_t id = web->RecievGift[0].giftid;
    EXPECT_EQ(outcome([&](CoreWebAPI::Done done) { return web->ConsumeGift(id, done); }), true);
    // The first call used the gift up, so the same id is now a conflict.
    EXPECT_EQ(outcome([&](CoreWebAPI::Done done) { return web->ConsumeGift(id, done); }), false); // 409: once only
    EXPECT_EQ(serviceLines("PATCH /giftpatch/" + std::to_string(id) + " 409"), 1);

    // Dropping the client closes its kept-alive connections, so that Stop does not wait for them.
    // A new one is installed because the next fetch still has to be tried and fail.
    platform::HttpClient::Reset();
    platform::HttpClient::SetInstance(std::make_shared<platform::CurlHttpClient>());
    service->Stop();
    EXPECT_EQ(outcome([&](CoreWebAPI::Done done) { return web->GetReceivedGifts(bob.socialId, done); }), false);
    EXPECT_EQ(web->RecievGift.size(), 1u);
    EXPECT_EQ(GameVar::GiftRecievedNo, 1);
}

TEST_F(WebGiftsAndFeedbackTest, FeedbackIsKeptInTheHistoryAndAFailedFetchLeavesTheChatEmpty) {
    registerGuest();
    EXPECT_EQ(outcome([&](CoreWebAPI::Done done) { return web->SubmitFeekback("Lovely tables", done); }), true);
    EXPECT_EQ(outcome([&](CoreWebAPI::Done done) { return web->SubmitFeekback("", done); }), false); // 1 to 54 characters
    EXPECT_EQ(outcome([&](CoreWebAPI::Done done) { return web->FeedbackAllMessage(done); }), true);
    // The empty message was refused above, so only one is in the history.
    ASSERT_EQ(web->chatlist.size(), 1u);
    EXPECT_EQ(web->chatlist[0].message, "Lovely tables");
    EXPECT_EQ(web->chatlist[0].userid, LocalPlayer::serverID);
    EXPECT_EQ(web->chatlist[0].messagetype, "1");

    // The service no longer recognises the player. The real secret was already remembered by
    // registerGuest, so TearDown still looks for it.
    LocalPlayer::accountSecret = "not-the-secret";
    EXPECT_EQ(outcome([&](CoreWebAPI::Done done) { return web->FeedbackAllMessage(done); }), false);
    // Unlike the gift list, the chat does not keep its earlier messages when a fetch fails.
    EXPECT_TRUE(web->chatlist.empty());
}

TEST_F(WebGiftsAndFeedbackTest, TheWeeklyRankReachesThePlayersOwnDataAndBothLeaderboards) {
    // The weaker player registers first, so a list in order of registration would put the two the
    // wrong way round.
    const Linked low = linkedPlayer("Low");
    LocalPlayer::balance = 10;
    // An update reports for the current player, so the score has to go out before linkedPlayer
    // makes the next one.
    ASSERT_TRUE(run(web->UpdateUserSeesion()));
    const Linked high = linkedPlayer("High");
    LocalPlayer::balance = 90000;
    ASSERT_TRUE(run(web->UpdateUserSeesion()));

    // The balance in memory is still High's 90000. That does no harm as long as only reads follow,
    // but a session update here would give it to Low.
    become(low);
    int received = 0;
    std::string rank;
    ASSERT_TRUE(run(web->OtherUserData(low.serverId, [&](std::string_view message) { ++received, rank = message; })));
    EXPECT_EQ(received, 1);
    // The rank travels as text in the answer's message: 10 against 90000 makes Low second of two.
    EXPECT_EQ(rank, "2");
    EXPECT_EQ(GameVar::PlayerData.message, "2");
    EXPECT_EQ(GameVar::PlayerData.payload.username, low.name);
    EXPECT_EQ(GameVar::PlayerData.payload.email, "");

    // The reward milestones ask through the client the same way.
    eng->CreateElement("Rewards")->AddComponent<GameRewards>();
    // A static hook that must be set before it can be called.
    ASSERT_TRUE(GameRewards::RequestWeeklyRank);
    GameRewards::RequestWeeklyRank(low.serverId);
    // The hook hands back no routine to wait for, so the test waits until no request is in flight
    // and two more frames have run.
    ASSERT_TRUE(settle());
    EXPECT_EQ(GameRewards::RewardsTaskVariable.rank, 2);

    // Empty until the callback runs, which tells a leaderboard that never arrived from one without
    // rows.
    std::optional<DashboardHeader> weekly, friends;
    ASSERT_TRUE(run(web->UpdateDashboard([&](const DashboardHeader& h) { weekly = h; })));
    ASSERT_TRUE(weekly && weekly->success);
    ASSERT_EQ(weekly->payload.size(), 2u);
    EXPECT_EQ(weekly->payload[0].username, high.name);
    // The header's message is the asking player's own rank, not that of the first row.
    EXPECT_EQ(weekly->message, "2");
    EXPECT_FALSE(weekly->timeleft.empty());

    // The friends are passed as the text of a JSON array of social ids, so the quotes are part of
    // it.
    const std::string list = "[\"" + low.socialId + "\",\"" + high.socialId + "\"]";
    ASSERT_TRUE(run(web->GetFaceBookLeaderboard(list, [&](const DashboardHeader& h) { friends = h; })));
    ASSERT_TRUE(friends);
    EXPECT_EQ(friends->payload.size(), 2u);

    // An unknown id is no data: GameVar keeps what it had and nobody is called.
    ASSERT_TRUE(run(web->OtherUserData("999999", [&](std::string_view) { ++received; })));
    // The callback shares the counter with the first request, so a call for the unknown id would
    // have made it 2.
    EXPECT_EQ(received, 1);
    EXPECT_EQ(GameVar::PlayerData.message, "2");
}

} // namespace

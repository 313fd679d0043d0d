// The account look-up after a social login: a restore on a new device, the welcome bonus for a
// social id the service does not know, and nothing at all for any other answer.
#include "WebClientFixture.h"

namespace {

using platform::ScriptedHttpClient;

// Counts the two events a look-up can end in, so a test can tell a restore from a bonus and see
// that neither came twice.
class WebAccountLookUpTest : public WebClientFixture {
protected:
    void SetUp() override {
        WebClientFixture::SetUp();
        web->accountRestored.AddListener([this] { ++restored; });
        web->welcomeBonusGranted.AddListener([this] { ++bonuses; });
    }
    // startOtherDevice builds a new CoreWebAPI, and the listeners added in SetUp belonged to the
    // old one. The counters live in the fixture and run on across devices.
    void listenAgain() {
        web->accountRestored.AddListener([this] { ++restored; });
        web->welcomeBonusGranted.AddListener([this] { ++bonuses; });
    }
    int restored = 0, bonuses = 0;
};

TEST_F(WebAccountLookUpTest, ALinkedAccountIsRestoredOnANewDeviceWithoutTheBonus) {
    registerGuest();
    const std::string account = LocalPlayer::serverID;
    // These values differ from a fresh record, so finding them on the other device proves they
    // came from the service. They must be set before linkSocial, whose session update uploads them
    // along with the social id.
    LocalPlayer::balance = 777777;
    LocalPlayer::level = 12;
    LocalPlayer::Activetask2 = 3;
    LocalPlayer::CollectedTask4 = true;
    const SocialLoginAnswer login = linkSocial("Ada");

    startOtherDevice();
    listenAgain();
    // Confirms that the device starts without an account; otherwise the id found later could be
    // the old one still in memory.
    ASSERT_TRUE(LocalPlayer::serverID.empty());
    // A balance of its own, which the restore has to replace with 777777 rather than keep or add
    // to.
    LocalPlayer::balance = 50;
    LocalPlayer::facebookID = login.id + ",Ada Lovelace"; // looked up by the part before the comma
    // The token is held by the client object, so the new client needs it again.
    web->socialToken = login.access_token;
    ASSERT_TRUE(run(web->CheckServerHasFBID()));

    EXPECT_EQ(LocalPlayer::serverID, account);
    EXPECT_EQ(LocalPlayer::balance.get(), 777777);
    EXPECT_EQ(LocalPlayer::level.get(), 12);
    EXPECT_EQ(LocalPlayer::Activetask2, 3);
    EXPECT_TRUE(LocalPlayer::CollectedTask4);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(bonuses, 0);
    EXPECT_EQ(store->GetString("_serverID", ""), account); // saved
    // The secret now in the record came with the restore; it joins those that must not appear in a
    // log line.
    remember();

    // The restored device goes on with the secret it was handed.
    LocalPlayer::balance = 800000;
    ASSERT_TRUE(run(web->UpdateUserSeesion()));
    // Two lines: the update made by linkSocial on the first device and the one just sent. The
    // second 200 shows that the restored id and secret belong together.
    EXPECT_EQ(serviceLines("PATCH /usersession/" + account + " 200", 2), 2);
}

TEST_F(WebAccountLookUpTest, ASocialIdTheServiceDoesNotKnowAddsTheBonusExactlyOnce) {
    registerGuest();
    // The login creates the social id, but no session update links it to an account, so the
    // look-up finds nobody.
    const SocialLoginAnswer login = socialLogin("Newcomer");
    LocalPlayer::facebookID = login.id;
    web->socialToken = login.access_token;
    LocalPlayer::balance = 1000;
    ASSERT_TRUE(run(web->CheckServerHasFBID()));
    // The bonus is added to the 1000 already there, not put in its place.
    EXPECT_EQ(LocalPlayer::balance.get(), 1000 + CoreWebAPI::WelcomeBonus);
    EXPECT_EQ(bonuses, 1);
    EXPECT_EQ(restored, 0);
}

// Any answer but "not known" grants nothing and changes nothing.
TEST_F(WebAccountLookUpTest, ARefusedFailedOrUnreadableLookUpGrantsNothing) {
    registerGuest();
    const SocialLoginAnswer login = socialLogin("Careful");
    // A valid token, but for a different social id than the one looked up.
    const SocialLoginAnswer other = socialLogin("Someone Else");

    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // The order matters. The first two cases need the running service, the next two replace the
    // HTTP client, and the last brings back the real client and stops the service for good.
    const Case cases[] = {
        {"no social token (403)", [&] { web->socialToken.clear(); }},
        {"another account's token (403)", [&] { web->socialToken = other.access_token; }},
        {"server error 500", [&] {
             auto scripted = std::make_shared<ScriptedHttpClient>();
             scripted->SetResponder([](const platform::HttpRequest&) {
                 return ScriptedHttpClient::Answer::Status(500, R"({"message":"broken","success":false})");
             });
             platform::HttpClient::SetInstance(scripted);
         }},
        {"unreadable 200", [&] {
             auto scripted = std::make_shared<ScriptedHttpClient>();
             scripted->SetResponder([](const platform::HttpRequest&) { return ScriptedHttpClient::Answer::Ok("<html>"); });
             platform::HttpClient::SetInstance(scripted);
         }},
        {"no answer", [&] {
             // The scripted client of the case before would still answer, so the real one must
             // return for the stopped service to be noticed.
             platform::HttpClient::SetInstance(std::make_shared<platform::CurlHttpClient>());
             service->Stop();
         }},
    };
    for (const Case& c : cases) {
        LocalPlayer::facebookID = login.id;
        web->socialToken = login.access_token;
        LocalPlayer::balance = 1000;
        // Runs after the common values are set, so a case can override them, as the token cases
        // do.
        c.arrange();
        ASSERT_TRUE(run(web->CheckServerHasFBID())) << c.what;
        EXPECT_EQ(LocalPlayer::balance.get(), 1000) << c.what;
        // The counters are not cleared between cases and can only grow, so a sum of 0 means
        // neither event has come in this case or an earlier one.
        EXPECT_EQ(bonuses + restored, 0) << c.what;
    }
}

// Restored into a copy and committed whole: one bad value leaves every field as it was, so the
// next save cannot store one account's balance with another's id.
TEST_F(WebAccountLookUpTest, AValueThatDoesNotReadLeavesTheRecordAsItWas) {
    auto scripted = std::make_shared<ScriptedHttpClient>();
    platform::HttpClient::SetInstance(scripted);
    scripted->SetResponder([](const platform::HttpRequest&) {
        // Balance, level and _activetask1 read well, but "two" is no number. The bad value sits
        // between good ones, so a restore that wrote field by field would already have changed the
        // balance to 900.
        return ScriptedHttpClient::Answer::Ok(R"({"message":"","success":true,"payload":{"balance":"900","level":"7","id":5,
            "secret":"restored-secret","_activetask1":"2","_activetask2":"two","_activetask3":"3"}})");
    });
    LocalPlayer::serverID = "1";
    LocalPlayer::accountSecret = "own-secret";
    LocalPlayer::balance = 4000;
    LocalPlayer::level = 3;
    // Puts the old record in the store, so the later save can be compared with a known state.
    LocalPlayer::SaveLocalPlayer();
    LocalPlayer::facebookID = "123";
    ASSERT_TRUE(run(web->CheckServerHasFBID()));

    EXPECT_EQ(LocalPlayer::balance.get(), 4000);
    EXPECT_EQ(LocalPlayer::level.get(), 3);
    EXPECT_EQ(LocalPlayer::serverID, "1");
    EXPECT_EQ(LocalPlayer::accountSecret, "own-secret");
    // The answer carried a readable "2" for this field; 0 shows it was dropped with the rest.
    EXPECT_EQ(LocalPlayer::Activetask1, 0);
    LocalPlayer::SaveLocalPlayer(); // the next save stores the record as it was, no mix
    EXPECT_EQ(store->GetString("_serverID", ""), "1");
    EXPECT_EQ(store->GetString("_balance", ""), "4000");
    EXPECT_EQ(restored + bonuses, 0);
    // A rejected answer still held a secret, and that one must stay out of the log as well.
    secretsSeen.insert("restored-secret");
    secretsSeen.insert("own-secret");
}

TEST_F(WebAccountLookUpTest, TheLookUpByEmailIsRefusedAndGrantsNothing) {
    registerGuest();
    LocalPlayer::emailID = "ada@example.org";
    LocalPlayer::balance = 1000;
    // The routine runs to its end even though the service refuses; a refusal is not a wait.
    ASSERT_TRUE(run(web->CheckServerHasAppleId()));
    EXPECT_EQ(LocalPlayer::balance.get(), 1000);
    EXPECT_EQ(serviceLines("GET /useremaillogin/1/ada@example.org 403"), 1);
}

} // namespace

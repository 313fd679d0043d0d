// The social login: the dialog, an existing session, the name, logout's reset and the picture rule.
#include "online/SocialPicture.h"
#include "platform/LocalDateTime.h"
#include "platform/engine/Image.h"
#include "tests/online/SocialFixture.h"

namespace {

// Adds nothing to SocialFixture. Each test calls start() itself, because some need a session or
// stored settings in place before it.
class CoreFaceBookTest : public SocialFixture {};

TEST_F(CoreFaceBookTest, TheDialogLogsInLooksTheAccountUpAndKeepsTheFirstWordOfTheName) {
    start();
    facebook->InitFacebookSDK();
    frames();
    facebook->LoginFacebook();
    eng->Tick();
    ASSERT_TRUE(facebook->isLoginDialogOpen());
    type("SocialName", "alice");
    type("SocialPassword", "secret");
    eng->Tick();
    // The mask is one star per letter: "secret" has six, so six stars. The typed password itself
    // is still what the login below receives.
    EXPECT_EQ(eng->FindByName("SocialPassword")->Find("Text")->GetComponent<engine::Text>()->text, "******")
        << "the password is never shown";
    press("sociallogin");
    // The login, the account look-up and the name all have to finish within these six frames,
    // since everything below is checked without further waiting.
    frames(6);

    EXPECT_FALSE(facebook->isLoginDialogOpen());
    EXPECT_TRUE(LocalPlayer::isLoggedIn);
    EXPECT_EQ(LocalPlayer::facebookID, "1001");
    // -2 is the index under which SocialPicture::Show downloads the account's own picture, as the
    // table in AListedPictureFollowsTheSocialIdAndTheAvatarIndex shows.
    EXPECT_EQ(LocalPlayer::AvatarIndex, -2);
    EXPECT_EQ(LocalPlayer::name, "Alice") << "\"Alice Smith\" keeps its first word";
    // Asserted, not just expected: the next line reads element 0, which must exist.
    ASSERT_EQ(social->loginPermissions.size(), 1u);
    EXPECT_EQ(social->loginPermissions[0], (std::vector<std::string>{"email", "public_profile", "user_friends"}));
    // Comparing the whole list also proves that the look-up went out once, with the social id as
    // the last part of the address.
    EXPECT_EQ(sentTo("userfblogin/1/"), std::vector<std::string>{"GET http://svc.test/userfblogin/1/1001"});
    EXPECT_EQ(web->socialToken, social->token);
}

TEST_F(CoreFaceBookTest, ANameOfOneWordIsKeptWhole) {
    start();
    social->startLoggedIn("7");
    for (const auto& [given, kept] : std::vector<std::pair<std::string, std::string>>{{"Bob", "Bob"}, {"Mary Ann Lee", "Mary"}}) {
        // The result goes straight into the handler with the name among its fields, so no login or
        // request is involved. "Mary Ann Lee" has to end as "Mary", while "Bob" has no second word
        // to lose.
        facebook->HandleNameResult({{}, false, "{}", {{"name", given}}});
        EXPECT_EQ(LocalPlayer::name, kept) << given;
    }
}

TEST_F(CoreFaceBookTest, AWrongPasswordKeepsTheDialogOpenAndChangesNothing) {
    start();
    facebook->LoginFacebook();
    eng->Tick();
    type("SocialName", "alice");
    type("SocialPassword", "wrong");
    press("sociallogin");
    frames();
    EXPECT_TRUE(facebook->isLoginDialogOpen());
    EXPECT_TRUE(shows("wrong name or password"));
    EXPECT_FALSE(LocalPlayer::isLoggedIn);
    EXPECT_EQ(LocalPlayer::facebookID, "");
    // The prefix stops before any id, so a look-up for whatever account would be caught here.
    EXPECT_TRUE(sentTo("userfblogin/").empty());

    // Cancel has to close the dialog that the wrong password left open, and the player stays a
    // guest.
    press("socialcancel");
    frames();
    EXPECT_FALSE(facebook->isLoginDialogOpen());
    EXPECT_FALSE(LocalPlayer::isLoggedIn);
}

TEST_F(CoreFaceBookTest, AnExistingSessionIsRefreshedWithoutTheDialogOrALookUp) {
    // The session exists before start(), so the client meets it at start-up instead of creating it
    // through the dialog.
    social->startLoggedIn("1001");
    start();
    facebook->InitFacebookSDK();
    frames();
    EXPECT_TRUE(LocalPlayer::isLoggedIn);
    EXPECT_EQ(LocalPlayer::AvatarIndex, -2);

    // With a session already there, LoginFacebook takes the refresh path: one refresh, no dialog,
    // no new login and no userfblogin request.
    facebook->LoginFacebook();
    frames();
    EXPECT_EQ(social->refreshes, 1);
    EXPECT_FALSE(facebook->isLoginDialogOpen());
    EXPECT_TRUE(social->logins.empty());
    EXPECT_TRUE(sentTo("userfblogin/").empty());
    EXPECT_EQ(web->socialToken, social->token) << "the refreshed token is the one the service accepts";
}

TEST_F(CoreFaceBookTest, APictureChosenAfterTheLoginIsKeptAtTheNextStartAndAGuestShowsNoSocialPicture) {
    // stored is the index saved before the start, shown the one expected once InitFacebookSDK has
    // run. A logged-in player keeps 3, -1 and -2 alike; a guest keeps 3, but -2 falls back to -1
    // because there is no account to take a picture from.
    struct Case { bool loggedIn; int stored; int shown; };
    for (const Case c : {Case{true, 3, 3}, Case{true, -1, -1}, Case{true, -2, -2}, Case{false, 3, 3}, Case{false, -2, -1}}) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.loggedIn ? " logged in" : " guest"));
        // Each row needs a fresh fixture. googletest calls SetUp and TearDown once around the
        // whole body, so tearing down first and setting up second keeps the pairs balanced: the
        // last SetUp here is matched by the automatic TearDown.
        TearDown();
        SetUp();
        if (c.loggedIn) social->startLoggedIn("1001");
        LocalPlayer::AvatarIndex = c.stored;
        // Saving and loading again makes the index come from the stored settings, as it would at
        // the next start, and not merely from the member set above.
        LocalPlayer::SaveLocalPlayer();
        LocalPlayer::LoadLocalPlayer();
        start();
        facebook->InitFacebookSDK();
        frames();
        EXPECT_EQ(LocalPlayer::isLoggedIn, c.loggedIn);
        EXPECT_EQ(LocalPlayer::AvatarIndex, c.shown);
    }
}

// Shares the fixture and adds a logged-in player with a known balance, plus two ways to follow
// that balance: what was sent and what is stored.
class LogoutTest : public CoreFaceBookTest {
protected:
    // The reply that counts as the record being taken. The "success" field decides: the same
    // status with false makes the logout ask the player instead.
    static constexpr const char* Taken = R"({"message":"ok","success":true})";

    // Sets the player's fields directly instead of going through the login, then saves them, so
    // that memory and stored settings agree on 123456 before a test starts its logout.
    void loggedInWithProgress() {
        social->startLoggedIn("1001");
        start();
        LocalPlayer::isLoggedIn = true;
        LocalPlayer::facebookID = "1001";
        LocalPlayer::accountSecret = "s3cret";
        LocalPlayer::balance = 123456;
        LocalPlayer::SaveLocalPlayer();
    }
    // The balance each session update sent carried, in send order.
    std::vector<std::string> sentBalances() const {
        std::vector<std::string> out;
        // The list holds requests of every kind; rfind with position 0 keeps those whose address
        // begins with the session path.
        for (const auto& r : http->sent())
            if (r.url.rfind(std::string(Base) + "usersession/", 0) == 0) {
                // The search text is 11 characters long, so at + 11 is the first digit. For
                // "balance":"123456" the closing quote is at at + 17, which gives a length of 6. A
                // body without a balance yields "?", so that it shows up in the comparison instead
                // of vanishing.
                const auto at = r.body.find("\"balance\":\"");
                out.push_back(at == std::string::npos ? "?" : r.body.substr(at + 11, r.body.find('"', at + 11) - at - 11));
            }
        return out;
    }
    // Reads the saved text and not LocalPlayer::balance, so a reset that touched only one of the
    // two would be noticed.
    std::string storedBalance() const { return platform::StoredSettings::instance().GetString("_balance"); }
};

TEST_F(LogoutTest, LogoutKeepsOnlySoundMusicTheDevicesTimesAndTheDaysTasks) {
    social->startLoggedIn("1001");
    start();
    // The service takes the record at once, so this logout runs through without asking the player
    // anything.
    http->Enqueue("PATCH", std::string(Base) + "usersession/41", platform::ScriptedHttpClient::Answer::Ok(Taken));
    LocalPlayer::isLoggedIn = true;
    LocalPlayer::facebookID = "1001";
    LocalPlayer::name = "Alice";
    LocalPlayer::balance = 123456;
    LocalPlayer::level = 9;
    LocalPlayer::DailySendGiftCount = 4;
    LocalPlayer::isSoundEnabled = false;
    LocalPlayer::isMusicEnabled = true;
    LocalPlayer::MystryTime = "2026-03-01 10:00:00";
    LocalPlayer::lastBounsTime = "2026-03-02 11:00:00";
    LocalPlayer::SpinWheelTime = "2026-03-03 12:00:00";
    LocalPlayer::DailTask1 = "t1";
    LocalPlayer::DailTask2 = "t2";
    LocalPlayer::DailTask3 = "t3";
    LocalPlayer::DailTask4 = "t4";
    LocalPlayer::DailyTasktime = "2026-03-03 00:00:00";
    LocalPlayer::MystryWaitHours = 7.5f;
    LocalPlayer::StorePackTimes = R"({"chips.stack":"2026-03-03 09:00:00"})";
    LocalPlayer::SaveLocalPlayer();

    bool told = false;
    // The callback writes to a local by reference, which holds because the frames that finish the
    // logout run inside this test. Right after the call the session must still be there.
    facebook->LogoutFacebook([&told] { told = true; });
    EXPECT_TRUE(social->IsLoggedIn()) << "not before the record is on the server";
    frames();
    EXPECT_TRUE(told);

    EXPECT_FALSE(social->IsLoggedIn());
    EXPECT_FALSE(LocalPlayer::isLoggedIn);
    EXPECT_EQ(LocalPlayer::facebookID, "");
    EXPECT_EQ(LocalPlayer::name, "Guest");
    EXPECT_EQ(LocalPlayer::AvatarIndex, -1);
    EXPECT_TRUE(LocalPlayer::PlayerFBonServer);
    EXPECT_EQ(LocalPlayer::level.get(), 1);
    EXPECT_EQ(LocalPlayer::DailySendGiftCount, 0);
    // Compared only with the old balance; what a new guest starts with is not fixed here.
    EXPECT_NE(LocalPlayer::balance.get(), 123456);
    EXPECT_FALSE(LocalPlayer::isSoundEnabled);
    EXPECT_TRUE(LocalPlayer::isMusicEnabled);
    EXPECT_EQ(LocalPlayer::MystryTime, "2026-03-01 10:00:00");
    EXPECT_EQ(LocalPlayer::lastBounsTime, "2026-03-02 11:00:00");
    EXPECT_EQ(LocalPlayer::SpinWheelTime, "2026-03-03 12:00:00");
    EXPECT_EQ((std::vector<std::string>{LocalPlayer::DailTask1, LocalPlayer::DailTask2, LocalPlayer::DailTask3, LocalPlayer::DailTask4}),
              (std::vector<std::string>{"t1", "t2", "t3", "t4"}));
    EXPECT_EQ(LocalPlayer::DailyTasktime, "2026-03-03 00:00:00") << "the same day's set, not a new one";
    EXPECT_FLOAT_EQ(LocalPlayer::MystryWaitHours, 7.5f);
    EXPECT_EQ(LocalPlayer::StorePackTimes, R"({"chips.stack":"2026-03-03 09:00:00"})");
    EXPECT_EQ(web->socialToken, "");
    // Exactly one session update, carrying the old player's balance: the reset values must not be
    // sent under the old record.
    EXPECT_EQ(sentBalances(), std::vector<std::string>{"123456"}) << "the old record goes to the service first";
    EXPECT_EQ(sentTo("usercreate").size(), 1u) << "then a new guest registers";
}

TEST_F(CoreFaceBookTest, LogoutRevokesTheSecretItLeavesOnlyOnceTheLastSessionUpdateIsAnswered) {
    social->startLoggedIn("1001");
    start();
    LocalPlayer::accountSecret = "secret-of-41";
    // This answer comes after four polls, so the update is still out after the two frames below
    // and answered by the time six more have passed.
    http->Enqueue("PATCH", std::string(Base) + "usersession/41", platform::ScriptedHttpClient::Answer::Ok(R"({"message":"ok","success":true})", 4));
    facebook->LogoutFacebook();
    frames(2);
    EXPECT_TRUE(sentTo("usersecret/revoke").empty()) << "the update in flight still needs the secret";
    frames(6);
    ASSERT_EQ(sentTo("usersecret/revoke"), std::vector<std::string>{"POST http://svc.test/usersecret/revoke"});
    const auto& sent = http->sent();
    // The assertion above proved that one such request exists, so revoke can be dereferenced
    // without comparing it with end().
    const auto revoke = std::find_if(sent.begin(), sent.end(), [](const auto& r) { return r.url.ends_with("usersecret/revoke"); });
    const auto bearer = std::find_if(revoke->headers.begin(), revoke->headers.end(), [](const auto& h) { return h.name == "Authorization"; });
    ASSERT_NE(bearer, revoke->headers.end());
    // The request is authorised by the very secret it revokes, the one set before the logout, and
    // not by one belonging to the new guest.
    EXPECT_EQ(bearer->value, "Bearer secret-of-41");
}

// An update in flight carries an older body: the logout waits for it, then sends the newest
// record and resets only once the service has taken that.
TEST_F(LogoutTest, TheNewestRecordGoesLastAndTheResetWaitsForItsAnswer) {
    loggedInWithProgress();
    const std::string url = std::string(Base) + "usersession/41";
    // Two answers of five polls each: the first for the update already out, the second for the one
    // the logout sends.
    http->Enqueue("PATCH", url, platform::ScriptedHttpClient::Answer::Ok(Taken, 5));
    http->Enqueue("PATCH", url, platform::ScriptedHttpClient::Answer::Ok(Taken, 5));
    // Started before the balance changes, so its body carries 123456.
    web->StartCoroutine(web->UpdateUserSeesion());
    LocalPlayer::balance = 131456; // a slot bonus paid while that update is out
    LocalPlayer::SaveLocalPlayer();
    facebook->LogoutFacebook();
    // Four frames are fewer than five polls: the first update is unanswered and the logout must
    // not have sent its own yet.
    frames(4);
    EXPECT_EQ(sentBalances(), std::vector<std::string>{"123456"});
    // Eight frames in all: the first answer is in and the newest record, 131456, has gone out, but
    // its own five polls are not over.
    frames(4);
    EXPECT_EQ(sentBalances(), (std::vector<std::string>{"123456", "131456"}));
    EXPECT_TRUE(LocalPlayer::isLoggedIn) << "the newest record is not answered yet";
    // Twelve frames in all: the second answer has arrived, and with it the reset.
    frames(4);
    EXPECT_FALSE(LocalPlayer::isLoggedIn);
}

// Refused, failed or unanswered in time: the player is asked; "no" keeps the session and the
// record as they were, "yes" logs out all the same.
TEST_F(LogoutTest, WhenTheRecordCannotReachTheServerThePlayerIsAsked) {
    using Answer = platform::ScriptedHttpClient::Answer;
    // The first three rows fail at once, by status, by "success" and by the network. The last one
    // answers after 1 << 30 polls, which no test run reaches, so only the time limit can end that
    // wait.
    for (const auto& [what, answer] : std::vector<std::pair<std::string, Answer>>{
             {"refused", Answer::Status(500, R"({"message":"down","success":false})")},
             {"not taken", Answer::Ok(R"({"message":"no","success":false})")},
             {"no network", Answer::NetworkError("unreachable")},
             {"an update before it never answered", Answer::Ok(Taken, 1 << 30)},
         }) {
        SCOPED_TRACE(what);
        loggedInWithProgress();
        // Every request of the row gets the same answer, so the logout cannot succeed by way of
        // some other reply.
        http->SetResponder([answer](const platform::HttpRequest&) { return answer; });
        const bool stuck = answer.afterPolls > 1;
        // Puts an update in flight for the logout to wait on; its answer does not come.
        if (stuck) web->StartCoroutine(web->UpdateUserSeesion());
        facebook->LogoutFacebook();
        frames();
        if (stuck) {
            EXPECT_FALSE(shows(CoreFaceBook::NotUploadedQuestion)) << "still within the limit";
            // Moves the engine's clock half a second past the limit, so no real time is spent
            // waiting.
            eng->Advance(CoreWebAPI::LogoutUploadSeconds + 0.5);
        }
        ASSERT_TRUE(shows(CoreFaceBook::NotUploadedQuestion));
        press("no");
        frames();
        EXPECT_TRUE(LocalPlayer::isLoggedIn);
        EXPECT_TRUE(social->IsLoggedIn());
        EXPECT_EQ(LocalPlayer::balance.get(), 123456);
        EXPECT_EQ(storedBalance(), "123456");

        // "No" must leave the logout usable: a second one asks again, and in the stuck case it
        // waits out the whole limit again.
        facebook->LogoutFacebook();
        frames();
        if (stuck) eng->Advance(CoreWebAPI::LogoutUploadSeconds + 0.5);
        ASSERT_TRUE(shows(CoreFaceBook::NotUploadedQuestion));
        press("yes");
        frames();
        EXPECT_FALSE(LocalPlayer::isLoggedIn);
        EXPECT_FALSE(social->IsLoggedIn());
        // The next row needs a logged-in player again, and this one has just been logged out. The
        // SetUp after the last row is matched by googletest's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(CoreFaceBookTest, AListedPictureFollowsTheSocialIdAndTheAvatarIndex) {
    start();
    std::vector<engine::Sprite> avatars;
    // Valid list positions are 0 to 4, so index 3 names a picture and 7 lies past the end.
    for (int i = 0; i < 5; ++i) avatars.push_back(std::make_shared<engine::Picture>());
    auto holder = engine::Element::Create("picture", canvas);
    auto& image = holder->AddComponent<engine::Image>();
    struct Case {
        std::string id;
        int avatar;
        engine::Sprite shown;
        bool downloads;
    };
    // A listed index shows its picture with no request, and 7 shows nothing. With -2 the id
    // decides: "0", "-100000" and "../55" send no request, "55" sends one. That last row still
    // expects an empty picture, so it checks the request alone.
    for (const Case& c : std::vector<Case>{{"", 3, avatars[3], false},
                                           {"", 7, nullptr, false},
                                           {"0", -2, nullptr, false},
                                           {"-100000", -2, nullptr, false}, // no social id: no address is made of it
                                           {"../55", -2, nullptr, false},
                                           {"55", -2, nullptr, true}}) {
        // Requests and picture are cleared for each row, or the count and the sprite of the row
        // before would be read as this one's.
        http->ClearSent();
        image.sprite = nullptr;
        facebook->StartCoroutine(SocialPicture::Show(c.id, c.avatar, avatars, holder));
        frames();
        EXPECT_EQ(image.sprite == nullptr, c.shown == nullptr) << c.id << " " << c.avatar;
        if (c.shown) { EXPECT_EQ(image.sprite, c.shown); }
        EXPECT_EQ(http->sent().size(), c.downloads ? 1u : 0u) << c.id << " " << c.avatar;
    }
}

// Only a PNG or a JPEG reaches the picture decoder; a page or anything else leaves the picture as it was.
TEST_F(CoreFaceBookTest, ADownloadedPictureIsShownOnlyWhenItIsAPngOrAJpeg) {
    start();
    auto holder = engine::Element::Create("picture", canvas);
    auto& image = holder->AddComponent<engine::Image>();
    // The lengths are given because the data contains NUL bytes. Without them the strings would
    // end at the first NUL, leaving 8 of the 16 PNG bytes and 4 of the 10 JPEG bytes.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), jpeg("\xff\xd8\xff\xe0\0\x10JFIF", 10);
    for (const auto& [answer, shown] : {std::pair{png, true}, std::pair{jpeg, true}, std::pair{std::string("<html>no</html>"), false},
                                        std::pair{std::string("\x89PNG"), false}, std::pair{std::string(), false}}) {
        // Each body is served as a successful answer, so its bytes alone decide. The four bytes
        // "\x89PNG" begin like a PNG but are too short to count as one, and an empty body is
        // refused as well.
        http->SetResponder([answer](const platform::HttpRequest&) { return platform::ScriptedHttpClient::Answer::Ok(answer); });
        image.sprite = nullptr;
        facebook->StartCoroutine(SocialPicture::Load("55", holder));
        frames();
        EXPECT_EQ(image.sprite != nullptr, shown) << answer;
    }
}

} // namespace

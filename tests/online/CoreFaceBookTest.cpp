// The social login: the dialog, an existing session, the name, logout's reset and the picture rule.
#include "online/SocialPicture.h"
#include "platform/LocalDateTime.h"
#include "platform/engine/Image.h"
#include "tests/online/SocialFixture.h"

namespace {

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
    EXPECT_EQ(eng->FindByName("SocialPassword")->Find("Text")->GetComponent<engine::Text>()->text, "******")
        << "the password is never shown";
    press("sociallogin");
    frames(6);

    EXPECT_FALSE(facebook->isLoginDialogOpen());
    EXPECT_TRUE(LocalPlayer::isLoggedIn);
    EXPECT_EQ(LocalPlayer::facebookID, "1001");
    EXPECT_EQ(LocalPlayer::AvatarIndex, -2);
    EXPECT_EQ(LocalPlayer::name, "Alice") << "\"Alice Smith\" keeps its first word";
    ASSERT_EQ(social->loginPermissions.size(), 1u);
    EXPECT_EQ(social->loginPermissions[0], (std::vector<std::string>{"email", "public_profile", "user_friends"}));
    EXPECT_EQ(sentTo("userfblogin/1/"), std::vector<std::string>{"GET http://svc.test/userfblogin/1/1001"});
    EXPECT_EQ(web->socialToken, social->token);
}

TEST_F(CoreFaceBookTest, ANameOfOneWordIsKeptWhole) {
    start();
    social->startLoggedIn("7");
    for (const auto& [given, kept] : std::vector<std::pair<std::string, std::string>>{{"Bob", "Bob"}, {"Mary Ann Lee", "Mary"}}) {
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
    EXPECT_TRUE(sentTo("userfblogin/").empty());

    press("socialcancel");
    frames();
    EXPECT_FALSE(facebook->isLoginDialogOpen());
    EXPECT_FALSE(LocalPlayer::isLoggedIn);
}

TEST_F(CoreFaceBookTest, AnExistingSessionIsRefreshedWithoutTheDialogOrALookUp) {
    social->startLoggedIn("1001");
    start();
    facebook->InitFacebookSDK();
    frames();
    EXPECT_TRUE(LocalPlayer::isLoggedIn);
    EXPECT_EQ(LocalPlayer::AvatarIndex, -2);

    facebook->LoginFacebook();
    frames();
    EXPECT_EQ(social->refreshes, 1);
    EXPECT_FALSE(facebook->isLoginDialogOpen());
    EXPECT_TRUE(social->logins.empty());
    EXPECT_TRUE(sentTo("userfblogin/").empty());
    EXPECT_EQ(web->socialToken, social->token) << "the refreshed token is the one the service accepts";
}

TEST_F(CoreFaceBookTest, APictureChosenAfterTheLoginIsKeptAtTheNextStartAndAGuestShowsNoSocialPicture) {
    struct Case { bool loggedIn; int stored; int shown; };
    for (const Case c : {Case{true, 3, 3}, Case{true, -1, -1}, Case{true, -2, -2}, Case{false, 3, 3}, Case{false, -2, -1}}) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.loggedIn ? " logged in" : " guest"));
        TearDown();
        SetUp();
        if (c.loggedIn) social->startLoggedIn("1001");
        LocalPlayer::AvatarIndex = c.stored;
        LocalPlayer::SaveLocalPlayer();
        LocalPlayer::LoadLocalPlayer();
        start();
        facebook->InitFacebookSDK();
        frames();
        EXPECT_EQ(LocalPlayer::isLoggedIn, c.loggedIn);
        EXPECT_EQ(LocalPlayer::AvatarIndex, c.shown);
    }
}

TEST_F(CoreFaceBookTest, LogoutKeepsOnlySoundMusicTheDevicesTimesAndTheDaysTasks) {
    social->startLoggedIn("1001");
    start();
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

    facebook->LogoutFacebook();

    EXPECT_FALSE(social->IsLoggedIn());
    EXPECT_FALSE(LocalPlayer::isLoggedIn);
    EXPECT_EQ(LocalPlayer::facebookID, "");
    EXPECT_EQ(LocalPlayer::name, "Guest");
    EXPECT_EQ(LocalPlayer::AvatarIndex, -1);
    EXPECT_TRUE(LocalPlayer::PlayerFBonServer);
    EXPECT_EQ(LocalPlayer::level.get(), 1);
    EXPECT_EQ(LocalPlayer::DailySendGiftCount, 0);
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
    EXPECT_EQ(sentTo("usersession/").size(), 1u) << "the old record goes to the service first";
    EXPECT_EQ(sentTo("usercreate").size(), 1u) << "then a new guest registers";
}

TEST_F(CoreFaceBookTest, AListedPictureFollowsTheSocialIdAndTheAvatarIndex) {
    start();
    std::vector<engine::Sprite> avatars;
    for (int i = 0; i < 5; ++i) avatars.push_back(std::make_shared<engine::Picture>());
    auto holder = engine::Element::Create("picture", canvas);
    auto& image = holder->AddComponent<engine::Image>();
    struct Case {
        std::string id;
        int avatar;
        engine::Sprite shown;
        bool downloads;
    };
    for (const Case& c : std::vector<Case>{{"", 3, avatars[3], false},
                                           {"", 7, nullptr, false},
                                           {"0", -2, nullptr, false},
                                           {"55", -2, nullptr, true}}) {
        http->ClearSent();
        image.sprite = nullptr;
        facebook->StartCoroutine(SocialPicture::Show(c.id, c.avatar, avatars, holder));
        frames();
        EXPECT_EQ(image.sprite == nullptr, c.shown == nullptr) << c.id << " " << c.avatar;
        if (c.shown) EXPECT_EQ(image.sprite, c.shown);
        EXPECT_EQ(http->sent().size(), c.downloads ? 1u : 0u) << c.id << " " << c.avatar;
    }
}

} // namespace

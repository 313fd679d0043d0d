// The real web client in the real scenes, over a scripted network: start-up registers with it,
// the home screen's refresh, gift badge, statistics rank and welcome toast go through it.
#include "scenes/SceneFixture.h"

#include "online/CoreWebAPI.h"
#include "platform/ScriptedHttpClient.h"
#include "platform/engine/Text.h"
#include "online/HomeSceneGift.h"
#include "shell/HomeSceneUIHandler.h"

#include <vector>

namespace {

using platform::ScriptedHttpClient;

// Runs the scenes with the real CoreWebAPI over a scripted HTTP client that answers from a list of
// URL parts and bodies. Each test fills `answers` before openHome, because start-up already sends
// requests, then lets frames pass so that replies arrive, and checks the screen and the requests
// sent.
class HomeWebClientTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        http = std::make_shared<ScriptedHttpClient>();
        platform::HttpClient::SetInstance(http);
        // The list is read at each request, so a test may fill it after SetUp. The first entry
        // whose path occurs anywhere in the URL wins, so a more specific path has to stand before
        // a shorter one it contains. Anything unlisted gets a 404.
        http->SetResponder([this](const platform::HttpRequest& r) -> std::optional<ScriptedHttpClient::Answer> {
            for (const auto& [path, body] : answers)
                if (r.url.find(path) != std::string::npos) return ScriptedHttpClient::Answer::Ok(body);
            return ScriptedHttpClient::Answer::Status(404, R"({"message":"no such id","success":false})");
        });
    }

    // The application with the web client the start-up scene places, reaching the home screen.
    void openHome() {
        eng = std::make_unique<engine::Engine>();
        eng->AddFrameService([] { platform::HttpClient::instance().Poll(); }); // as the application does
        BrindleScenes::Register(*eng);
        eng->LoadScene(BrindleScenes::StartScene());
        eng->Tick();
        enterHome();
        ASSERT_NE(CoreWebAPI::instance, nullptr);
        ASSERT_NE(HomeSceneUIHandler::Instance, nullptr);
    }

    // Counts by exact method and by a part of the URL; each comparison adds 0 or 1.
    int sent(std::string_view method, std::string_view path) const {
        int count = 0;
        for (const auto& r : http->sent()) count += r.method == method && r.url.find(path) != std::string::npos;
        return count;
    }

    std::shared_ptr<ScriptedHttpClient> http;
    std::vector<std::pair<std::string, std::string>> answers;
};

TEST_F(HomeWebClientTest, ANewPlayerRegistersAtStartUpAndTheHomeRefreshPushesTheRecord) {
    // No player is stored here, so start-up has to create one. The id 77 in this reply then
    // appears in the path of the second entry and in the guest name.
    answers = {{"usercreate", R"({"message":"","success":true,"payload":{"id":77,"secret":"device-secret"}})"},
               {"usersession/77", R"({"message":"ok","success":true})"}};
    openHome();
    EXPECT_EQ(LocalPlayer::serverID, "77");
    EXPECT_EQ(text("PlayerName"), "Guest77");
    EXPECT_EQ(sent("POST", "usercreate"), 1);
    EXPECT_GE(sent("PATCH", "usersession/77"), 1);
    EXPECT_EQ(savedText("_serversecret"), "device-secret");
}

TEST_F(HomeWebClientTest, TheGiftBadgeCountsTheGiftsTheClientFetched) {
    givenARegisteredPlayer();
    store->SetString("_fbLoginState", "True");
    store->SetString("_facebookID", "555");
    store->Save();
    answers = {{"sendgift/1/555", R"({"message":"","success":true,"payload":[{"giftid":1},{"giftid":2},{"giftid":3}]})"}};
    openHome();
    engine::Element* badge = HomeSceneUIHandler::Instance->GiftPanel->giftping;
    eng->Advance(0.5);
    EXPECT_EQ(CoreWebAPI::instance->RecievGift.size(), 3u);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->child(0)->GetComponent<engine::Text>()->text, "3");
}

TEST_F(HomeWebClientTest, TheStatisticsScreenShowsTheWeeklyRankFromThePlayersOwnData) {
    givenARegisteredPlayer();
    // 42 is the stored player's own id. The rank travels as text in the reply's message, not in
    // its payload.
    answers = {{"otherplayer/1/42", R"({"message":"5","success":true,"payload":{"id":42},"timeleft":""})"}};
    openHome();
    press("stats");
    eng->Advance(0.2);
    EXPECT_EQ(GameVar::PlayerData.message, "5");
    EXPECT_EQ(text("playerrank"), "5");
}

TEST_F(HomeWebClientTest, AnUnknownSocialIdShowsTheWelcomeToastAndTheNewBalance) {
    givenARegisteredPlayer("1000");
    answers = {{"userfblogin/1/555", R"({"message":"social id not known","success":false})"}};
    openHome();
    // Set only after the start, so the check is started by hand below. The coroutine then needs
    // frames to send its request and handle the reply.
    LocalPlayer::facebookID = "555";
    auto* web = CoreWebAPI::instance.get();
    web->StartCoroutine(web->CheckServerHasFBID());
    eng->Advance(0.2);
    // The refusal is taken as a first social login and adds 100000 chips to the stored 1000.
    EXPECT_EQ(LocalPlayer::balance.get(), 101000);
    EXPECT_EQ(toasts(), std::vector<std::string>{CoreWebAPI::WelcomeToast});
    EXPECT_EQ(text("PlayerBalance"), "$101000");
}

} // namespace

// Registration and the session copy of the player, against the real service on loopback.
#include "WebClientFixture.h"

#include "platform/SwitchReachability.h"
#include "platform/Reachability.h"

namespace {

using platform::ScriptedHttpClient;

// Adds nothing to the fixture but a suite name, which also becomes part of the temporary folder's
// name.
class WebSessionTest : public WebClientFixture {};

TEST_F(WebSessionTest, RegistrationNamesTheGuestByItsIdAndKeepsTheSecretWithTheRecord) {
    registerGuest();
    EXPECT_EQ(LocalPlayer::name, "Guest" + LocalPlayer::serverID);
    // stoll throws on text that is not a number, so this also checks the form of the id.
    EXPECT_GT(std::stoll(LocalPlayer::serverID), 0);
    EXPECT_FALSE(LocalPlayer::accountSecret.empty());
    // Saved at once, so the account survives a crash before the next save.
    EXPECT_EQ(store->GetString("_serverID", ""), LocalPlayer::serverID);
    EXPECT_EQ(store->GetString("_serversecret", ""), LocalPlayer::accountSecret);
    EXPECT_EQ(store->GetString("_name", ""), LocalPlayer::name);

    // The stored pair is what the next start goes on with.
    LocalPlayer::balance = 4321;
    LocalPlayer::SaveLocalPlayer();
    // Drops the engine and client and loads the record from the store again, so what follows rests
    // on what was saved and not on what was in memory.
    startDevice();
    ASSERT_TRUE(run(web->UpdateUserSeesion()));
    // A 200 needs an id and a secret that match, so both were stored and read back correctly.
    EXPECT_EQ(serviceLines("PATCH /usersession/" + LocalPlayer::serverID + " 200"), 1);
}

TEST_F(WebSessionTest, TheSessionBodyCarriesEveryKeyInOrderWithTheSecretInItsHeader) {
    auto scripted = std::make_shared<ScriptedHttpClient>();
    platform::HttpClient::SetInstance(scripted);
    scripted->SetResponder([](const platform::HttpRequest&) { return ScriptedHttpClient::Answer::Ok(R"({"message":"ok","success":true})"); });
    LocalPlayer::serverID = "42";
    LocalPlayer::accountSecret = "s3cr3t-value";
    // One task flag is set and its neighbour left alone, so the checks below see both spellings,
    // "True" and "False".
    LocalPlayer::Task3Completed = true;
    ASSERT_TRUE(run(web->UpdateUserSeesion()));

    ASSERT_EQ(scripted->sent().size(), 1u);
    const platform::HttpRequest& sent = scripted->sent()[0];
    EXPECT_EQ(sent.method, "PATCH");
    EXPECT_EQ(sent.url, WebUrls::Production + "usersession/42");
    const auto body = wire::Json::parse(sent.body);
    std::vector<std::string> keys;
    // The keys are gathered in the order the parser yields them. The expected list is not
    // alphabetical, so wire::Json has to keep the order of the text for this comparison to hold.
    for (const auto& [key, value] : body.items()) {
        keys.push_back(key);
        // Numbers and flags travel as strings too: the user id is "0", not 0.
        EXPECT_TRUE(value.is_string()) << key;
    }
    const std::vector<std::string> expected = {
        "username", "userstats", "email", "balance", "appid", "gameplayedOffline", "wins", "losecount", "ddnq", "foldcount",
        "bonusplay", "bonusfold", "login_count", "gameplayedonline", "gameplayedpractice", "level", "userid", "platform",
        "avatar_id", "_rewardprevious", "_rewardsatus", "_rewarddata", "multibalance", "_dailybettask1", "_dailywintask1",
        "_dailyroundtask2", "_dailybetspottask3", "_dailybetunlocktask4", "_task1completed", "_task2completed",
        "_task3completed", "_task4completed", "_collectedtask1", "_collectedtask2", "_collectedtask3", "_collectedtask4",
        "_language", "_activetask1", "_activetask2", "_activetask3", "_activetask4", "_previoustask4number",
        "_dailytaskreward1", "_dailytaskreward2", "_dailytaskreward3", "_dailytaskreward4", "_previoustask4complete"};
    EXPECT_EQ(keys, expected);
    // These two are sent as empty strings; leaving them out would change the list of keys.
    EXPECT_EQ(body["gameplayedonline"], "");
    EXPECT_EQ(body["gameplayedpractice"], "");
    EXPECT_EQ(body["userid"], "0");
    EXPECT_EQ(body["appid"], "1");
    EXPECT_EQ(body["_task3completed"], "True");
    EXPECT_EQ(body["_task2completed"], "False");
    // The body is written without spaces between its parts, and no value in this record contains
    // one.
    EXPECT_EQ(sent.body.find(' '), std::string::npos);

    bool bearer = false, json = false;
    for (const auto& header : sent.headers) {
        // The flags are gathered with |=, so the headers may come in any order and among others.
        bearer |= header.name == "Authorization" && header.value == "Bearer s3cr3t-value";
        json |= header.name == "Content-Type" && header.value == "application/json";
    }
    EXPECT_TRUE(bearer);
    EXPECT_TRUE(json);
    secretsSeen.insert("s3cr3t-value");
}

TEST_F(WebSessionTest, NothingIsSentWithoutAServerIdOrWithoutANetwork) {
    auto scripted = std::make_shared<ScriptedHttpClient>();
    platform::HttpClient::SetInstance(scripted);
    auto network = std::make_shared<platform::SwitchReachability>(true);
    // Starts as reachable, so the first update is held back by the empty id alone; the next has an
    // id and is held back by the network alone.
    platform::Reachability::SetInstance(network);

    LocalPlayer::serverID = "";
    ASSERT_TRUE(run(web->UpdateUserSeesion()));
    LocalPlayer::serverID = "42";
    network->SetReachable(false);
    // The routine must end by itself here: waiting for the network to return would use up the
    // fixture's patience and make run false.
    ASSERT_TRUE(run(web->UpdateUserSeesion()));
    ASSERT_TRUE(run(web->RigsterUser()));
    EXPECT_TRUE(scripted->sent().empty());
}

// The start-up's registration may still wait on a slow service when the home scene tries again:
// one registration is in flight at a time, so a slow service does not make a pile of accounts.
TEST_F(WebSessionTest, ARegistrationStillInFlightIsNotSentTwice) {
    auto scripted = std::make_shared<ScriptedHttpClient>();
    platform::HttpClient::SetInstance(scripted);
    scripted->SetResponder([](const platform::HttpRequest&) {
        // The trailing 20 delays the answer, so the first registration is still open when the
        // second one starts.
        return ScriptedHttpClient::Answer::Ok(R"({"message":"ok","success":true,"payload":{"id":9,"secret":"slow-service-secret"}})", 20);
    });
    LocalPlayer::serverID = "";
    // Started without pumping frames, unlike run, so control comes back while the request is still
    // out.
    const engine::RoutineHandle first = web->StartCoroutine(web->RigsterUser());
    ASSERT_TRUE(run(web->RigsterUser()));
    // The second call may end before the first is answered, and the id is there only once the
    // first has finished.
    ASSERT_TRUE(pumpUntil([&] { return first.isDone(); }));
    EXPECT_EQ(scripted->sent().size(), 1u);
    // The payload has the id as the number 9; the record keeps it as text.
    EXPECT_EQ(LocalPlayer::serverID, "9");

    // An empty id makes the client register again. The count then goes from 1 to 2, so the guard
    // was released by the answer.
    LocalPlayer::serverID = ""; // the line is free again once answered
    ASSERT_TRUE(run(web->RigsterUser()));
    EXPECT_EQ(scripted->sent().size(), 2u);
}

TEST_F(WebSessionTest, UpdatesAskedForBackToBackArriveInOrderWithTheNewestLast) {
    registerGuest();
    for (std::int64_t balance : {1000, 2000, 3000}) {
        LocalPlayer::balance = balance;
        // Three calls without a frame between them. The first sends 1000; the other two find it in
        // flight and share one later request, which reads the record when it is sent. So 3000 goes
        // out and 2000 never does.
        web->StartCoroutine(web->UpdateUserSeesion());
    }
    ASSERT_TRUE(settle());
    // One in flight at a time: the first, then the newest record once it was answered.
    EXPECT_EQ(serviceLines("PATCH /usersession/", 2), 2);
    const auto board = serviceGet("userleaderboard/1/" + LocalPlayer::serverID);
    ASSERT_EQ(board["payload"].size(), 1u);
    EXPECT_EQ(board["payload"][0]["balance"], "3000");
    EXPECT_EQ(board["message"], "1");

    // The line is free again afterwards.
    LocalPlayer::balance = 4000;
    // A flag left set by the waiting updates would hold this one back, and the balance read next
    // would still be 3000.
    ASSERT_TRUE(run(web->UpdateUserSeesion()));
    EXPECT_EQ(serviceGet("userleaderboard/1/" + LocalPlayer::serverID)["payload"][0]["balance"], "4000");
}

TEST_F(WebSessionTest, AtQuitTheUpdateInFlightAndTheNewestBehindItStillArrive) {
    registerGuest();
    LocalPlayer::balance = 1111;
    web->StartCoroutine(web->UpdateUserSeesion());
    LocalPlayer::balance = 2222;
    // This update waits behind the first, so it has not been sent when the quit begins.
    web->StartCoroutine(web->UpdateUserSeesion());
    // The frame loop has stopped: nothing resumes the routine any more.
    web->FinishBeforeQuit(CoreWebAPI::QuitGraceSeconds);
    EXPECT_EQ(platform::HttpClient::instance().inFlight(), 0u);
    // Read over a separate connection, so the value is what the service stored and not what the
    // client believes.
    EXPECT_EQ(serviceGet("userleaderboard/1/" + LocalPlayer::serverID)["payload"][0]["balance"], "2222");
}

TEST_F(WebSessionTest, AnotherAccountsSecretChangesNothing) {
    registerGuest();
    const std::string first = LocalPlayer::serverID;
    LocalPlayer::balance = 500;
    // Stores 500 under the first account with its own secret, the value that must survive.
    ASSERT_TRUE(run(web->UpdateUserSeesion()));

    // With an id present the client would not need a new account, so it is cleared before
    // registering again.
    LocalPlayer::serverID.clear();
    registerGuest(); // a second account; its secret does not open the first
    // The record now pairs the first account's id with the second account's secret.
    LocalPlayer::serverID = first;
    LocalPlayer::balance = 999999;
    ASSERT_TRUE(run(web->UpdateUserSeesion()));
    // The refusal ends the routine normally, so run is true above and the status has to be read
    // from the service's log.
    EXPECT_EQ(serviceLines("PATCH /usersession/" + first + " 401"), 1);
    // The player's secret is still the second account's, so the first account is read through the
    // address for other players.
    EXPECT_EQ(serviceGet("otherplayer/1/" + first)["payload"]["balance"], "500");
}

} // namespace

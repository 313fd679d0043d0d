#include "ServiceFixture.h"

#include "support/Requirement.h"

#include <unistd.h>

#include <algorithm>

namespace server::testing {

ServiceOptions ServiceFixture::Options() {
    ServiceOptions options;
    options.databaseUrl = databaseUrl;
    options.clock = [this] { return std::chrono::system_clock::time_point(std::chrono::seconds(now_.load())); };
    options.log = [this](std::string_view line) {
        std::lock_guard lock(logMutex_);
        log_.emplace_back(line);
    };
    options.passwordCost = PasswordCost::Cheapest();
    options.readTimeout = std::chrono::seconds(1);
    options.idleTimeout = std::chrono::seconds(1);
    // Every test client comes from 127.0.0.1; the tests of these limits set them themselves.
    options.maxConnectionsPerAddress = 1000;
    options.registrationsPerMinute = 100000;
    // Boards as the database holds them; the tests of the shared board set a lag themselves.
    options.boardLag = std::chrono::milliseconds::zero();
    return options;
}

void ServiceFixture::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '_'); // Backends/Suite.Test/sqlite
    folder = std::filesystem::temp_directory_path() / ("brindle-server-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    database = std::make_unique<TestDatabase>(GetParam(), folder, name);
    BRINDLE_REQUIRE(database->available(), database->skipReason());
    databaseUrl = database->url();
    Restart(Options());
}

void ServiceFixture::Restart(ServiceOptions options) {
    // The old client and service go first. Assigning straight to service would construct the new
    // one while the old one was still running on the same database.
    client.reset();
    service.reset();
    service = std::make_unique<BrindleService>(std::move(options));
    service->Start();
    // The port can be asked for only after Start, so the client is created last.
    client = std::make_unique<httplib::Client>("127.0.0.1", service->port());
    client->set_connection_timeout(std::chrono::seconds(5));
    // Well above the service's own timeouts of 1 second, so the service gives up on a slow request
    // before the client does.
    client->set_read_timeout(std::chrono::seconds(10));
}

void ServiceFixture::TearDown() {
    // Takes things down in the reverse order of their use: the client, the service it talks to,
    // the database under that, and last the folder.
    client.reset();
    service.reset();
    database.reset();
    std::filesystem::remove_all(folder);
}

std::vector<std::string> ServiceFixture::logLines() {
    // Returns a copy made under the lock, so the caller can go through it while new lines arrive.
    std::lock_guard lock(logMutex_);
    return log_;
}

httplib::Result ServiceFixture::Get(const std::string& path, const httplib::Headers& headers) { return client->Get(path, headers); }

httplib::Result ServiceFixture::Post(const std::string& path, const std::string& body, const httplib::Headers& headers) {
    return client->Post(path, headers, body, "application/json");
}

httplib::Result ServiceFixture::Patch(const std::string& path, const std::string& body, const httplib::Headers& headers) {
    return client->Patch(path, headers, body, "application/json");
}

wire::Json ServiceFixture::Json(const httplib::Result& result) {
    if (!result) return wire::Json();
    // With exceptions switched off, a body that is not JSON gives a discarded value instead of
    // throwing.
    return wire::Json::parse(result->body, nullptr, false);
}

Player ServiceFixture::Register(const std::string& username) {
    const auto result = Post("/usercreate", wire::Json{{"username", username}, {"appid", "1"}}.dump());
    EXPECT_TRUE(result && result->status == 200);
    const auto json = Json(result);
    return {json["payload"]["id"].get<std::int64_t>(), json["payload"]["secret"].get<std::string>(), "", ""};
}

Player ServiceFixture::SocialLogin(const std::string& name, const std::string& password) {
    const auto result = Post("/social/login", wire::Json{{"name", name}, {"password", password}}.dump());
    EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
    const auto json = Json(result);
    // A social login yields only the social id and token. The account id stays 0 and the secret
    // empty until Register supplies them.
    return {0, "", json.value("id", ""), json.value("access_token", "")};
}

UserSession ServiceFixture::Session(const std::string& username, std::int64_t balance, const std::string& userid) {
    UserSession session;
    session.username = username;
    session.balance = std::to_string(balance);
    session.level = "2";
    session.userid = userid;
    session.email = username + "@example.org";
    return session;
}

int ServiceFixture::UpdateSession(const Player& player, const UserSession& session, const httplib::Headers& extra) {
    auto headers = Bearer(player.secret);
    // Headers is a multimap, so extra entries are added beside the Authorization header and do not
    // replace it.
    headers.insert(extra.begin(), extra.end());
    const auto result = Patch("/usersession/" + std::to_string(player.id), wire::ToJson(session), headers);
    return result ? result->status : -1;
}

Player ServiceFixture::LinkedPlayer(const std::string& name, std::int64_t balance) {
    Player player = Register();
    const Player social = SocialLogin(name);
    player.socialId = social.socialId;
    player.socialToken = social.socialToken;
    EXPECT_EQ(UpdateSession(player, Session(name, balance, player.socialId), {{"X-Social-Token", player.socialToken}}), 200);
    return player;
}

} // namespace server::testing

#pragma once
// A BrindleService on a free loopback port over a fresh database (SQLite or PostgreSQL, the
// test's parameter), with a clock the test sets and every log line kept, and a few helpers that
// talk to it over real HTTP.
#include "wire/JsonRecord.h"
#include "wire/UserSession.h"
#include "server/service/BrindleService.h"
#include "TestDatabase.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server::testing {

struct Player {
    std::int64_t id = 0;
    std::string secret;
    std::string socialId;              // "" for a guest
    std::string socialToken;
};

class ServiceFixture : public ::testing::TestWithParam<Backend> {
protected:
    // 2024-03-06 12:00:00 UTC, a Wednesday.
    static constexpr std::int64_t wednesday = 1709726400;

    void SetUp() override;
    void TearDown() override;

    ServiceOptions Options();
    void Restart(ServiceOptions options);                  // a new service on the same file
    void SetTime(std::int64_t unixSeconds) { now_ = unixSeconds; }
    std::vector<std::string> logLines();

    httplib::Result Get(const std::string& path, const httplib::Headers& headers = {});
    httplib::Result Post(const std::string& path, const std::string& body, const httplib::Headers& headers = {});
    httplib::Result Patch(const std::string& path, const std::string& body, const httplib::Headers& headers = {});

    static httplib::Headers Bearer(const std::string& secret) { return {{"Authorization", "Bearer " + secret}}; }
    static wire::Json Json(const httplib::Result& result); // the answer's body, parsed

    Player Register(const std::string& username = "Guest");
    // Logs in to the social network (creating the name) and returns token and social id.
    Player SocialLogin(const std::string& name, const std::string& password = "secret pass");
    // A registered player linked to a new social account of that name, with that stored balance.
    Player LinkedPlayer(const std::string& name, std::int64_t balance = 1000);
    UserSession Session(const std::string& username, std::int64_t balance, const std::string& userid = "0");
    int UpdateSession(const Player& player, const UserSession& session, const httplib::Headers& extra = {});

    std::filesystem::path folder;
    std::unique_ptr<TestDatabase> database;
    std::string databaseUrl;
    std::unique_ptr<BrindleService> service;
    std::unique_ptr<httplib::Client> client;

private:
    std::atomic<std::int64_t> now_{wednesday};
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

// Runs every test of the suite on both backends: Backends/Suite.Test/sqlite and .../postgresql.
#define BRINDLE_ON_BOTH_BACKENDS(suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(Backends, suite, ::testing::Values(Backend::sqlite, Backend::postgresql),     \
                             [](const ::testing::TestParamInfo<Backend>& info) { return BackendName(info.param); })

} // namespace server::testing

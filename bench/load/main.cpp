// brindle-load: load on brindle-server over loopback, bounded in time.
//
//   brindle-load soak  --server build/release/brindle-server --db URL --players 300 --seconds 60 --kill-at 30
//       A few hundred players mixing registration, sessions, leaderboards, gifts and feedback;
//       the server is killed with SIGKILL halfway and restarted. Then every acknowledged write
//       is checked. Exit 1 on any error answer or anything acknowledged and lost.
//   brindle-load bench --server ... --db URL --what sessions|leaderboard|friends --connections 64 --seconds 10 [--servers 2] [--accounts N]
//       Throughput and latency of one endpoint, with N more players active this week (written
//       straight into the database before the servers start), balances spread across the board.
#include "ServerChild.h"

#include "online/wire/JsonRecord.h"
#include "online/wire/UserSession.h"
#include "server/storage/DatabaseUrl.h"
#include "server/storage/Migrations.h"
#include "server/storage/PublicFields.h"

#include <CLI/CLI.hpp>
#include <httplib.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using wire::Json;

struct Player {
    std::int64_t id = 0;
    std::string secret, socialId, username;
    // Rich enough that the chips of its gifts never pass what its last session stored.
    std::int64_t sentBalance = 1'000'000'000, ackedBalance = 1'000'000'000;
    int feedbackAcked = 0;
};

struct Shared {
    std::vector<Player> players;
    std::vector<std::size_t> linked;               // indexes of players with a social id
    std::mutex giftMutex;
    std::set<std::int64_t> giftsSent, giftsConsumed;
    std::atomic<int> port{0};
    std::atomic<bool> stop{false};
    std::atomic<Clock::rep> outageUntil{0};        // requests may fail until then (the kill)
    std::atomic<long> requests{0}, errors{0}, interrupted{0};
    std::mutex errorMutex;
    std::vector<std::string> firstErrors;
};

httplib::Headers Bearer(const std::string& secret) { return {{"Authorization", "Bearer " + secret}}; }

std::unique_ptr<httplib::Client> Connect(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_connection_timeout(std::chrono::seconds(2));
    client->set_read_timeout(std::chrono::seconds(10));
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    return client;
}

Player Register(httplib::Client& client, const std::string& name) {
    const auto result = client.Post("/usercreate", Json{{"username", name}}.dump(), "application/json");
    if (!result || result->status != 200) throw std::runtime_error("registration failed");
    const Json payload = Json::parse(result->body)["payload"];
    return {payload["id"].get<std::int64_t>(), payload["secret"].get<std::string>(), "", name};
}

UserSession SessionOf(const Player& player, std::int64_t balance) {
    UserSession session;
    session.username = player.username;
    session.balance = std::to_string(balance);
    session.level = "3";
    session.userid = player.socialId.empty() ? "0" : player.socialId;
    return session;
}

void Link(httplib::Client& client, Player& player) {
    const auto login = client.Post("/social/login", Json{{"name", player.username}, {"password", "load pass"}}.dump(), "application/json");
    if (!login || login->status != 200) throw std::runtime_error("social login failed");
    const Json answer = Json::parse(login->body);
    player.socialId = answer["id"].get<std::string>();
    auto headers = Bearer(player.secret);
    headers.emplace("X-Social-Token", answer["access_token"].get<std::string>());
    const auto linked = client.Patch("/usersession/" + std::to_string(player.id), headers, wire::ToJson(SessionOf(player, player.sentBalance)), "application/json");
    if (!linked || linked->status != 200) throw std::runtime_error("linking failed");
}

// One worker: its own players, its own connection. A request without an answer during the
// kill is retried on the restarted server; any other failure is an error.
void Work(Shared& shared, std::size_t worker, std::size_t workers) {
    std::mt19937_64 random(worker * 7919 + 1);
    int port = shared.port;
    auto client = Connect(port);
    std::vector<std::size_t> mine;
    for (std::size_t i = worker; i < shared.players.size(); i += workers) mine.push_back(i);
    auto fail = [&](const std::string& what) {
        ++shared.errors;
        std::lock_guard lock(shared.errorMutex);
        if (shared.firstErrors.size() < 10) shared.firstErrors.push_back(what);
    };
    // Sends until an answer comes; false when the run ended first.
    auto send = [&](const std::function<httplib::Result(httplib::Client&)>& request) -> std::optional<httplib::Result> {
        for (;;) {
            if (shared.port != port) client = Connect(port = shared.port);
            httplib::Result out = request(*client);
            ++shared.requests;
            if (out) return out;
            if (Clock::now().time_since_epoch().count() > shared.outageUntil) {
                fail("no answer outside the kill");
                return std::nullopt;
            }
            ++shared.interrupted;
            if (shared.stop) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            client = Connect(port = shared.port);
        }
    };
    for (std::size_t turn = 0; !shared.stop; ++turn) {
        Player& player = shared.players[mine[turn % mine.size()]];
        const int dice = static_cast<int>(random() % 100);
        if (dice < 45) {
            const std::int64_t balance = ++player.sentBalance;
            auto result = send([&](httplib::Client& c) { return c.Patch("/usersession/" + std::to_string(player.id), Bearer(player.secret),
                                                               wire::ToJson(SessionOf(player, balance)), "application/json"); });
            if (!result) continue;
            if ((*result)->status == 200) player.ackedBalance = balance;
            else fail("session update " + std::to_string((*result)->status));
        } else if (dice < 75) {
            auto result = send([&](httplib::Client& c) { return c.Get("/userleaderboard/1/" + std::to_string(player.id)); });
            if (!result) continue;
            if ((*result)->status != 200) fail("leaderboard " + std::to_string((*result)->status));
        } else if (dice < 85 && !player.socialId.empty()) {
            const Player& to = shared.players[shared.linked[random() % shared.linked.size()]];
            if (to.socialId == player.socialId) continue; // no gift to oneself
            const Json gift{{"appid", "1"}, {"from_username", player.username}, {"giftfrom", player.socialId},
                            {"giftname", "100"}, {"giftto", to.socialId}, {"gifttype", 1}};
            auto result = send([&](httplib::Client& c) { return c.Post("/creategift", Bearer(player.secret), gift.dump(), "application/json"); });
            if (!result) continue;
            if ((*result)->status != 200) { fail("gift " + std::to_string((*result)->status)); continue; }
            std::lock_guard lock(shared.giftMutex);
            shared.giftsSent.insert(Json::parse((*result)->body)["payload"]["giftid"].get<std::int64_t>());
        } else if (dice < 93 && !player.socialId.empty()) {
            auto result = send([&](httplib::Client& c) { return c.Get("/sendgift/1/" + player.socialId, Bearer(player.secret)); });
            if (!result) continue;
            if ((*result)->status != 200) { fail("gift list " + std::to_string((*result)->status)); continue; }
            const Json listed = Json::parse((*result)->body);
            for (const Json& gift : listed["payload"]) {
                const std::int64_t id = gift["giftid"].get<std::int64_t>();
                auto consumed = send([&](httplib::Client& c) { return c.Patch("/giftpatch/" + std::to_string(id), Bearer(player.secret), "", "application/json"); });
                if (!consumed) break;
                // 409 is right only for a consume whose first answer was lost in the kill.
                if ((*consumed)->status == 200 || ((*consumed)->status == 409 && shared.interrupted > 0)) {
                    std::lock_guard lock(shared.giftMutex);
                    shared.giftsConsumed.insert(id);
                } else {
                    fail("gift consume " + std::to_string((*consumed)->status));
                }
            }
        } else if (dice < 96) {
            const Json feedback{{"appid", "1"}, {"userid", std::to_string(player.id)}, {"name", player.username},
                                {"message", "load " + std::to_string(player.feedbackAcked)}, {"location", "here"}, {"language", "en"}};
            if (player.feedbackAcked >= 150) continue; // stays within the history's page
            auto result = send([&](httplib::Client& c) { return c.Post("/feedback", Bearer(player.secret), feedback.dump(), "application/json"); });
            if (!result) continue;
            if ((*result)->status == 200) ++player.feedbackAcked;
            else fail("feedback " + std::to_string((*result)->status));
        } else {
            // A newcomer registers and plays one session.
            auto result = send([&](httplib::Client& c) { return c.Post("/usercreate", Json{{"username", "Newcomer"}}.dump(), "application/json"); });
            if (!result) continue;
            if ((*result)->status != 200) fail("registration " + std::to_string((*result)->status));
        }
    }
}

long Verify(Shared& shared) {
    auto client = Connect(shared.port);
    long lost = 0;
    for (const Player& player : shared.players) {
        const auto row = client->Get("/otherplayer/1/" + std::to_string(player.id));
        const std::int64_t kept = row && row->status == 200 ? std::stoll(Json::parse(row->body)["payload"]["balance"].get<std::string>()) : -1;
        if (kept < player.ackedBalance || kept > player.sentBalance) {
            ++lost;
            std::cerr << "brindle-load: player " << player.id << " has balance " << kept << ", acknowledged " << player.ackedBalance << "\n";
        }
        const auto thread = client->Get("/feedbackhistory/1/" + std::to_string(player.id), Bearer(player.secret));
        const std::size_t messages = thread && thread->status == 200 ? Json::parse(thread->body)["payload"].size() : 0;
        if (messages < static_cast<std::size_t>(player.feedbackAcked)) {
            ++lost;
            std::cerr << "brindle-load: player " << player.id << " has " << messages << " feedback, acknowledged " << player.feedbackAcked << "\n";
        }
    }
    std::set<std::int64_t> waiting;
    for (std::size_t index : shared.linked) {
        const Player& player = shared.players[index];
        // Every page, newest first.
        for (std::int64_t before = 0;;) {
            const std::string page = before > 0 ? "?before=" + std::to_string(before) : std::string();
            const auto list = client->Get("/sendgift/1/" + player.socialId + page, Bearer(player.secret));
            if (!list || list->status != 200) { ++lost; break; }
            const Json listed = Json::parse(list->body);
            for (const Json& gift : listed["payload"]) waiting.insert(gift["giftid"].get<std::int64_t>());
            before = listed.value("next", std::int64_t{0});
            if (before == 0) break;
        }
    }
    for (const std::int64_t gift : shared.giftsSent)
        if (!shared.giftsConsumed.contains(gift) && !waiting.contains(gift)) {
            ++lost;
            std::cerr << "brindle-load: gift " << gift << " was acknowledged and is gone\n";
        }
    for (const std::int64_t gift : shared.giftsConsumed)
        if (waiting.contains(gift)) {
            ++lost;
            std::cerr << "brindle-load: gift " << gift << " was consumed and is waiting again\n";
        }
    return lost;
}

int Soak(const std::string& program, const std::string& database, int players, int seconds, int killAt, int connections) {
    load::ServerChild server(program, database, std::max(connections + 8, 16), connections);
    server.Start();
    Shared shared;
    shared.port = server.port();
    {
        auto client = Connect(shared.port);
        const std::string run = std::to_string(std::random_device{}() % 100000);
        for (int i = 0; i < players; ++i) {
            shared.players.push_back(Register(*client, "Load" + run + "_" + std::to_string(i)));
            if (i % 8 == 0) {
                Link(*client, shared.players.back());
                shared.linked.push_back(shared.players.size() - 1);
            }
        }
    }
    const auto start = Clock::now();
    std::vector<std::thread> workers;
    for (int w = 0; w < connections; ++w) workers.emplace_back([&, w] { Work(shared, static_cast<std::size_t>(w), static_cast<std::size_t>(connections)); });
    long warmRss = 0, peakRss = 0;
    int warmAt = std::max(1, std::min(10, seconds / 2)); // the second the process counts as warm
    bool killed = false;
    for (int second = 1; second <= seconds; ++second) {
        std::this_thread::sleep_until(start + std::chrono::seconds(second));
        const long rss = server.residentKiB();
        if (second == warmAt) warmRss = rss;
        if (second > warmAt) peakRss = std::max(peakRss, rss);
        if (!killed && killAt > 0 && second == killAt) {
            shared.outageUntil = (Clock::now() + std::chrono::seconds(20)).time_since_epoch().count();
            server.Kill();
            server.Start();
            shared.port = server.port();
            shared.outageUntil = (Clock::now() + std::chrono::seconds(3)).time_since_epoch().count();
            killed = true;
            // A new process warms up again.
            warmRss = 0, peakRss = 0;
            warmAt = second + std::max(1, std::min(10, (seconds - second) / 2));
        }
    }
    shared.stop = true;
    for (auto& worker : workers) worker.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const long lost = Verify(shared);
    const long finalRss = server.residentKiB();
    server.Stop();
    std::printf("brindle-load: %zu players (+ newcomers), %d connections, %.0f s, %ld requests, %.0f requests/s, "
                "%ld errors, %ld interrupted by the kill, %zu gifts sent, %zu consumed, %ld acknowledged writes lost\n",
                shared.players.size(), connections, elapsed, shared.requests.load(), shared.requests / elapsed, shared.errors.load(),
                shared.interrupted.load(), shared.giftsSent.size(), shared.giftsConsumed.size(), lost);
    std::printf("brindle-load: server memory after warm-up %ld KiB, highest after it %ld KiB, at the end %ld KiB\n", warmRss, peakRss, finalRss);
    for (const auto& error : shared.firstErrors) std::printf("brindle-load: error: %s\n", error.c_str());
    return shared.errors == 0 && lost == 0 ? 0 : 1;
}

// The bench's players and fillers hold balances from 0 to twice a new player's 50,000.
constexpr std::int64_t topBalance = 100000;

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// `accounts` players who played this week, in one statement: balances (i * 7919) mod 100,001,
// which runs through every balance once per 100,001 players, so ties are as many as the board
// has players per balance.
// With `linked`, filler i holds the social id "bench<i>".
void Fill(const std::string& url, std::int64_t accounts, bool linked) {
    const auto database = server::DatabaseUrl::Open(url, 1);
    server::Migrations::Apply(*database);
    UserSession session;
    session.username = "Filler";
    session.balance = "0";
    session.level = "3";
    session.userid = "0";
    const std::int64_t now = UnixNow();
    const auto started = Clock::now();
    database->Write([&](server::SqlSession& sql) {
        sql.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)"
                    " INSERT INTO accounts (username, social_id, balance, level, session, created_at, current_login_at, last_login_at, session_at, public_fields)"
                    " SELECT 'Filler' || CAST(i AS TEXT), CASE WHEN $6 = 1 THEN 'bench' || CAST(i AS TEXT) END,"
                    " (CAST(i AS BIGINT) * 7919) % $2, 3, $3, $4, $4, $4, $4, $5 FROM n",
                    {accounts, topBalance + 1, wire::ToJson(session), now, server::PublicFields::Of(session), std::int64_t{linked ? 1 : 0}});
    });
    std::fprintf(stderr, "brindle-load: %lld players written in %.1f s\n", static_cast<long long>(accounts),
                 std::chrono::duration<double>(Clock::now() - started).count());
}

int Bench(const std::string& program, const std::string& database, const std::string& what, int connections, int seconds, int servers,
          std::int64_t accounts) {
    if (accounts > 0) Fill(database, accounts, what == "friends");
    std::vector<std::unique_ptr<load::ServerChild>> children;
    for (int s = 0; s < servers; ++s) {
        children.push_back(std::make_unique<load::ServerChild>(program, database, connections + 8, connections));
        children.back()->Start();
    }
    // A fresh server's first seconds: the bench's own requests then, set-up included.
    const auto startedAt = Clock::now();
    const auto warmUntil = startedAt + std::chrono::seconds(5);
    std::vector<Player> players;
    {
        auto client = Connect(children.front()->port());
        for (int i = 0; i < connections; ++i) {
            players.push_back(Register(*client, "Bench" + std::to_string(i)));
            // Spread over the filled board, so that the readers rank all through it.
            const std::int64_t balance = accounts > 0 ? (2 * i + 1) * topBalance / (2 * connections) : i;
            client->Patch("/usersession/" + std::to_string(players.back().id), Bearer(players.back().secret),
                          wire::ToJson(SessionOf(players.back(), balance)), "application/json");
        }
    }
    const double setUpMs = std::chrono::duration<double, std::milli>(Clock::now() - startedAt).count();
    std::vector<double> cpuBefore;
    for (auto& child : children) cpuBefore.push_back(child->cpuSeconds());
    std::atomic<bool> stop{false};
    std::atomic<long> errors{0};
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(connections));
    std::vector<double> warmMax(static_cast<std::size_t>(connections), 0.0);
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int c = 0; c < connections; ++c)
        threads.emplace_back([&, c] {
            auto client = Connect(children[static_cast<std::size_t>(c % servers)]->port());
            Player& player = players[static_cast<std::size_t>(c)];
            auto& mine = latencies[static_cast<std::size_t>(c)];
            mine.reserve(200000);
            const std::string sessionPath = "/usersession/" + std::to_string(player.id);
            const std::string boardPath = "/userleaderboard/1/" + std::to_string(player.id);
            // A hundred friends among the fillers, different for each connection.
            Json friends = Json::array();
            for (std::int64_t k = 0; k < 100 && accounts > 0; ++k)
                friends.push_back("bench" + std::to_string((c * 7919 + k * 104729) % accounts + 1));
            const std::string friendsBody = Json{{"appid", "1"}, {"list", friends}}.dump();
            for (std::int64_t n = 1; !stop; ++n) {
                const auto begun = Clock::now();
                const auto result = what == "sessions"  ? client->Patch(sessionPath, Bearer(player.secret), wire::ToJson(SessionOf(player, n)), "application/json")
                                    : what == "friends" ? client->Post("/socialleaderboard", friendsBody, "application/json")
                                                        : client->Get(boardPath);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
                mine.push_back(ms);
                if (begun < warmUntil) warmMax[static_cast<std::size_t>(c)] = std::max(warmMax[static_cast<std::size_t>(c)], ms);
                if (!result || result->status != 200) ++errors;
            }
        });
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    for (auto& thread : threads) thread.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    double cpu = 0;
    for (std::size_t s = 0; s < children.size(); ++s) cpu += children[s]->cpuSeconds() - cpuBefore[s];
    std::vector<double> all;
    for (const auto& list : latencies) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    auto at = [&](double q) { return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<std::size_t>(q * static_cast<double>(all.size())))]; };
    std::printf("brindle-load bench: first 5 s of the fresh server%s: set-up (%d registrations and sessions) %.0f ms, slowest request of the load %.1f ms\n",
                servers > 1 ? "s" : "", connections, setUpMs, *std::max_element(warmMax.begin(), warmMax.end()));
    std::printf("brindle-load bench: %s, %lld accounts filled, %d connections, %d server%s: %.0f requests/s, p50 %.2f ms, p99 %.2f ms, max %.1f ms, "
                "%ld errors, server CPU %.0f us per request\n",
                what.c_str(), static_cast<long long>(accounts), connections, servers, servers > 1 ? "s" : "",
                static_cast<double>(all.size()) / elapsed, at(0.5), at(0.99), all.empty() ? 0.0 : all.back(), errors.load(),
                all.empty() ? 0.0 : cpu * 1e6 / static_cast<double>(all.size()));
    for (auto& child : children) child->Stop();
    return errors == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"brindle-load: load on brindle-server over loopback"};
    app.require_subcommand(1);
    std::string program, database, what = "sessions";
    int players = 300, seconds = 60, killAt = -1, connections = 32, servers = 1;
    std::int64_t accounts = 0;
    auto* soak = app.add_subcommand("soak", "mixed players for a fixed time, a SIGKILL in the middle, then every acknowledged write checked");
    auto* bench = app.add_subcommand("bench", "throughput and latency of session updates or weekly-leaderboard reads");
    for (auto* command : {soak, bench}) {
        command->add_option("--server", program, "the brindle-server program")->required();
        command->add_option("--db", database, "the database address the servers share")->required();
        command->add_option("--seconds", seconds, "how long the load runs");
        command->add_option("--connections", connections, "concurrent connections");
    }
    soak->add_option("--players", players, "registered players (one in eight linked to social accounts)");
    soak->add_option("--kill-at", killAt, "second at which the server is killed with SIGKILL and restarted (default: half-way; 0: never)");
    bench->add_option("--what", what, "sessions, leaderboard or friends (100 of the filled players, which then have social ids)")
        ->check(CLI::IsMember({"sessions", "leaderboard", "friends"}));
    bench->add_option("--accounts", accounts, "players active this week written into the database before the servers start")
        ->check(CLI::Range(std::int64_t{0}, std::int64_t{100000000}));
    bench->add_option("--servers", servers, "server processes on the database, connections spread over them")->check(CLI::Range(1, 8));
    CLI11_PARSE(app, argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        if (soak->parsed()) return Soak(program, database, players, seconds, killAt < 0 ? seconds / 2 : killAt, connections);
        return Bench(program, database, what, connections, seconds, servers, accounts);
    } catch (const std::exception& error) {
        std::cerr << "brindle-load: " << error.what() << "\n";
        return 2;
    }
}

// brindle-load: load on brindle-server over loopback, bounded in time.
//
//   brindle-load soak  --server build/release/brindle-server --db URL --players 300 --seconds 60 --kill-at 30
//       A few hundred players mixing registration, sessions, leaderboards, gifts and feedback;
//       the server is killed with SIGKILL halfway and restarted. Then every acknowledged write
//       is checked. Exit 1 on any error answer or anything acknowledged and lost.
//   brindle-load bench --server ... --db URL --what sessions|leaderboard|friends|root --connections 64 --seconds 10 [--servers 2] [--accounts N]
//       Throughput and latency of one endpoint, and the servers' CPU per request, with N more
//       players active this week (written straight into the database before the servers start),
//       balances spread across the board.
//       [--server-cpus 6-8 --server-cpus 9-11] pins each server to its cores; [--baseline build/release/brindle-hello]
//       then sends the same requests to a bare httplib server on the same cores.
#include "ServerChild.h"

#include "wire/JsonRecord.h"
#include "wire/UserSession.h"
#include "server/storage/DatabaseUrl.h"
#include "server/storage/Migrations.h"
#include "server/storage/PublicFields.h"

#include <CLI/CLI.hpp>
#include <httplib.h>

#include <algorithm>
#include <csignal>
#include <cctype>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sched.h>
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

// What the load knows of one player, to be compared with the server's answers at the end. In the
// soak a player belongs to one worker, which alone changes its balances and feedback count, so
// these need no lock. socialId is set before the workers start; other workers read it to address
// gifts.
struct Player {
    std::int64_t id = 0;
    std::string secret, socialId, username;
    // Rich enough that the chips of its gifts never pass what its last session stored.
    std::int64_t sentBalance = 1'000'000'000, ackedBalance = 1'000'000'000;
    // A lower bound: a message whose answer was lost in the kill may be stored as well.
    int feedbackAcked = 0;
};

// What the soak's main thread and its workers share. players and linked are filled before the
// workers start and keep their size afterwards, so indexes and references stay valid. giftMutex
// guards the gift sets and errorMutex the error texts until the workers are joined; after that
// they are read without a lock.
struct Shared {
    std::vector<Player> players;
    std::vector<std::size_t> linked;               // indexes of players with a social id
    std::mutex giftMutex;
    // A gift can be consumed before its sender has noted it, and giftsConsumed may hold ids whose
    // creation was never acknowledged. The sets are therefore compared after the run, not during
    // it.
    std::set<std::int64_t> giftsSent, giftsConsumed;
    std::atomic<int> port{0};
    std::atomic<bool> stop{false};
    std::atomic<Clock::rep> outageUntil{0};        // requests may fail until then (the kill)
    std::atomic<long> requests{0}, errors{0}, interrupted{0};
    std::mutex errorMutex;
    std::vector<std::string> firstErrors;
};

httplib::Headers Bearer(const std::string& secret) { return {{"Authorization", "Bearer " + secret}}; }

// httplib opens the socket at the first request, so a server that is down shows there and not
// here. The time limits turn a hung server into a failed request instead of a stuck worker.
std::unique_ptr<httplib::Client> Connect(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_connection_timeout(std::chrono::seconds(2));
    client->set_read_timeout(std::chrono::seconds(10));
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    return client;
}

// Throws on failure, since the set-up cannot go on without the player. The secret in the answer is
// what later requests send as their bearer token.
Player Register(httplib::Client& client, const std::string& name) {
    const auto result = client.Post("/usercreate", Json{{"username", name}}.dump(), "application/json");
    if (!result || result->status != 200) throw std::runtime_error("registration failed");
    const Json payload = Json::parse(result->body)["payload"];
    return {payload["id"].get<std::int64_t>(), payload["secret"].get<std::string>(), "", name};
}

// Balance, level and userid travel as strings; a player without a social id sends "0" as its
// userid.
UserSession SessionOf(const Player& player, std::int64_t balance) {
    UserSession session;
    session.username = player.username;
    session.balance = std::to_string(balance);
    session.level = "3";
    session.userid = player.socialId.empty() ? "0" : player.socialId;
    return session;
}

// Logs in for a social id and a token, then ties them to the account with a session update.
// socialId has to be set before SessionOf is called, because it becomes the session's userid. The
// update carries sentBalance, which still equals ackedBalance at this point, so neither has to
// change.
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
    // With 300 players and 32 workers, worker 0 takes players 0, 32, 64 and so on to 288. No
    // player has two workers, so its session updates go out one after another and its balances
    // only rise.
    for (std::size_t i = worker; i < shared.players.size(); i += workers) mine.push_back(i);
    auto fail = [&](const std::string& what) {
        ++shared.errors;
        std::lock_guard lock(shared.errorMutex);
        if (shared.firstErrors.size() < 10) shared.firstErrors.push_back(what);
    };
    // Sends until an answer comes; false when the run ended first.
    auto send = [&](const std::function<httplib::Result(httplib::Client&)>& request) -> std::optional<httplib::Result> {
        // The port is compared before each attempt because the restarted server may listen on
        // another one. A retry repeats a request the server may already have carried out: a
        // balance is simply stored again, while a gift or a message may then exist twice, which
        // Verify allows for.
        for (;;) {
            if (shared.port != port) client = Connect(port = shared.port);
            httplib::Result out = request(*client);
            ++shared.requests;
            if (out) return out;
            // Both sides are steady-clock ticks, the unit Soak stores. Past the window a missing
            // answer is counted as an error and not retried.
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
        // Of 100 turns, 45 update a session, 30 read the leaderboard, 10 send a gift, 8 list and
        // consume gifts, 3 send feedback and 4 register a newcomer. A player without a social id
        // fails both gift conditions and falls through to feedback, so for it 75 to 95 all mean
        // feedback.
        const int dice = static_cast<int>(random() % 100);
        if (dice < 45) {
            // sentBalance rises before the request and ackedBalance only after a 200. If
            // 1,000,000,005 was acknowledged and 1,000,000,006 never got an answer, the server may
            // rightly hold either, and Verify accepts both.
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
            // One page is enough here: gifts beyond it are left for a later turn, or for Verify,
            // which follows the pages to the end.
            for (const Json& gift : listed["payload"]) {
                const std::int64_t id = gift["giftid"].get<std::int64_t>();
                auto consumed = send([&](httplib::Client& c) { return c.Patch("/giftpatch/" + std::to_string(id), Bearer(player.secret), "", "application/json"); });
                // Either the run is ending or send has already counted the error, so the rest of
                // the list is left alone.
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
            // The count also numbers the messages. At 150 the turn is given up, because Verify
            // reads the history with a single request and could not see older messages.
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

// Compares what the workers were told with what the server answers now, so the workers must be
// joined and the server still running. Returns the number of mismatches; a balance or a gift page
// that cannot be read counts as one too.
long Verify(Shared& shared) {
    auto client = Connect(shared.port);
    long lost = 0;
    for (const Player& player : shared.players) {
        const auto row = client->Get("/otherplayer/1/" + std::to_string(player.id));
        // -1 stands for a row that could not be read. It lies below any acknowledged balance, so
        // the check that follows reports it.
        const std::int64_t kept = row && row->status == 200 ? std::stoll(Json::parse(row->body)["payload"]["balance"].get<std::string>()) : -1;
        if (kept < player.ackedBalance || kept > player.sentBalance) {
            ++lost;
            std::cerr << "brindle-load: player " << player.id << " has balance " << kept << ", acknowledged " << player.ackedBalance << "\n";
        }
        const auto thread = client->Get("/feedbackhistory/1/" + std::to_string(player.id), Bearer(player.secret));
        // A failed read counts as no messages. More messages than acknowledged are accepted, since
        // a stored one may have lost its answer.
        const std::size_t messages = thread && thread->status == 200 ? Json::parse(thread->body)["payload"].size() : 0;
        if (messages < static_cast<std::size_t>(player.feedbackAcked)) {
            ++lost;
            std::cerr << "brindle-load: player " << player.id << " has " << messages << " feedback, acknowledged " << player.feedbackAcked << "\n";
        }
    }
    // The workers send gifts to linked players only, so these players' lists together show which
    // of the run's gifts are still waiting.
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
            // The answer's "next" is the cursor for the following page; when it is missing or 0,
            // this was the last one.
            before = listed.value("next", std::int64_t{0});
            if (before == 0) break;
        }
    }
    // An acknowledged gift must be either consumed or waiting. With 1, 2 and 3 sent, 2 consumed
    // and 1 waiting, gift 3 is lost.
    for (const std::int64_t gift : shared.giftsSent)
        if (!shared.giftsConsumed.contains(gift) && !waiting.contains(gift)) {
            ++lost;
            std::cerr << "brindle-load: gift " << gift << " was acknowledged and is gone\n";
        }
    // The reverse case: a consume that was acknowledged but did not outlast the restart. This also
    // covers gifts whose creation was never acknowledged.
    for (const std::int64_t gift : shared.giftsConsumed)
        if (waiting.contains(gift)) {
            ++lost;
            std::cerr << "brindle-load: gift " << gift << " was consumed and is waiting again\n";
        }
    return lost;
}

// Set-up, timed load with one kill, check and report, in that order. Verify has to run between
// joining the workers and Stop, since it needs final figures and a live server. Returns 0 only
// when there were no errors and nothing was lost.
int Soak(const std::string& program, const std::string& database, int players, int seconds, int killAt, int connections) {
    // The server gets eight threads more than the load has connections, and at least 16: 32
    // connections give 40.
    load::ServerChild server(program, database, std::max(connections + 8, 16), connections);
    server.Start();
    Shared shared;
    shared.port = server.port();
    {
        // The block ends this client's life, so its connection is closed before the workers open
        // theirs.
        auto client = Connect(shared.port);
        // The random part keeps names from repeating, in most cases, when a second run uses the
        // same database.
        const std::string run = std::to_string(std::random_device{}() % 100000);
        for (int i = 0; i < players; ++i) {
            shared.players.push_back(Register(*client, "Load" + run + "_" + std::to_string(i)));
            // Players 0, 8, 16 and so on are linked, so 300 players give 38 linked ones.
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
    // 60 seconds give 10, 4 seconds give 2, and a run of one second still gives 1.
    int warmAt = std::max(1, std::min(10, seconds / 2)); // the second the process counts as warm
    bool killed = false;
    for (int second = 1; second <= seconds; ++second) {
        // Waiting for absolute times keeps the work in the loop from adding up to a longer run.
        // After a slow restart the missed seconds pass without sleeping.
        std::this_thread::sleep_until(start + std::chrono::seconds(second));
        const long rss = server.residentKiB();
        if (second == warmAt) warmRss = rss;
        if (second > warmAt) peakRss = std::max(peakRss, rss);
        if (!killed && killAt > 0 && second == killAt) {
            // The window opens before the kill, or requests cut off by it would count as errors.
            // The new port is published before the window shrinks to 3 seconds, which is the time
            // the workers have to notice it and reconnect.
            shared.outageUntil = (Clock::now() + std::chrono::seconds(20)).time_since_epoch().count();
            server.Kill();
            server.Start();
            shared.port = server.port();
            shared.outageUntil = (Clock::now() + std::chrono::seconds(3)).time_since_epoch().count();
            killed = true;
            // A new process warms up again.
            warmRss = 0, peakRss = 0;
            // Killed at 30 of 60 seconds, the new process counts as warm at 40; killed at 50, at
            // 55, half of what remains.
            warmAt = second + std::max(1, std::min(10, (seconds - second) / 2));
        }
    }
    shared.stop = true;
    for (auto& worker : workers) worker.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const long lost = Verify(shared);
    // Read before Stop, while the process still exists, and after Verify, so it includes whatever
    // memory the checks took.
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
    // One statement needs one connection. The migrations run here because no server has been
    // started yet, and on a new database the insert would find no table.
    const auto database = server::DatabaseUrl::Open(url, 1);
    server::Migrations::Apply(*database);
    // One session text serves all the fillers: its balance stays "0", while the balance column
    // gets the computed value.
    UserSession session;
    session.username = "Filler";
    session.balance = "0";
    session.level = "3";
    session.userid = "0";
    const std::int64_t now = UnixNow();
    const auto started = Clock::now();
    database->Write([&](server::SqlSession& sql) {
        // $2 is 100,001, so filler 13 gets 13 * 7919 = 102,947 mod 100,001 = 2,946. The BIGINT
        // cast is needed because 100,000,000 * 7919 does not fit in 32 bits. $6 is 1 or 0, and
        // with 0 the CASE leaves social_id null.
        sql.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)"
                    " INSERT INTO accounts (username, social_id, balance, level, session, created_at, current_login_at, last_login_at, session_at, public_fields)"
                    " SELECT 'Filler' || CAST(i AS TEXT), CASE WHEN $6 = 1 THEN 'bench' || CAST(i AS TEXT) END,"
                    " (CAST(i AS BIGINT) * 7919) % $2, 3, $3, $4, $4, $4, $4, $5 FROM n",
                    {accounts, topBalance + 1, wire::ToJson(session), now, server::PublicFields::Of(session), std::int64_t{linked ? 1 : 0}});
    });
    std::fprintf(stderr, "brindle-load: %lld players written in %.1f s\n", static_cast<long long>(accounts),
                 std::chrono::duration<double>(Clock::now() - started).count());
}

// Busy and total time of each core so far, from /proc/stat, in clock ticks.
std::vector<std::pair<long, long>> CoreTimes() {
    std::vector<std::pair<long, long>> times;
    std::ifstream stat("/proc/stat");
    std::string line;
    while (std::getline(stat, line)) {
        // Keeps the lines "cpu0", "cpu1" and so on. The first line, the sum over the cores, has a
        // blank after "cpu" and is skipped with the lines about other things.
        if (!line.starts_with("cpu") || line.size() < 4 || !std::isdigit(static_cast<unsigned char>(line[3]))) continue;
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        const std::size_t cpu = std::stoul(name.substr(3));
        long value = 0, total = 0, idle = 0;
        for (int index = 0; fields >> value; ++index) {
            total += value;
            if (index == 3 || index == 4) idle += value; // idle, iowait
        }
        // The index is the core's number, not the line's. A core that is not listed keeps 0 and 0,
        // and Load then reports it as idle.
        if (times.size() <= cpu) times.resize(cpu + 1);
        times[cpu] = {total - idle, total};
    }
    return times;
}

// The outcome of one Load. Rates, percentiles and CPU per request are taken over all requests,
// failed ones included; errors tells how many of them failed.
struct Measured {
    double perSecond = 0, p50 = 0, p99 = 0, max = 0;
    double cpuPerRequest = 0;  // microseconds of the servers' CPU, summed over them
    double loadPerRequest = 0; // microseconds of this program's CPU
    std::vector<double> busy;  // each core's busy share during the run, by anything on the machine
    double warmMax = 0;        // the slowest request sent before `warmUntil`
    long errors = 0;
};

// RUSAGE_SELF covers all threads of this process but not its children, so the servers' CPU stays
// out of the load generator's figure.
double OwnCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// `connections` clients spread over the children, each sending as one of the players.
// `warmUntil`: the end of a fresh server's first seconds, whose slowest request is kept apart.
Measured Load(std::vector<std::unique_ptr<load::ServerChild>>& children, std::vector<Player>& players, const std::string& what,
              int connections, int seconds, std::int64_t accounts, Clock::time_point warmUntil) {
    // Each connection sends its next request when the last one is answered, so latency limits the
    // rate: 64 connections at 2 ms each cannot pass 32,000 requests a second. players must hold at
    // least one player per connection. The servers are left running.
    std::atomic<bool> stop{false};
    std::atomic<long> errors{0};
    // One slot per connection, sized before the threads start: a thread writes to its own slot and
    // needs no lock.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(connections));
    std::vector<double> warmMax(static_cast<std::size_t>(connections), 0.0);
    std::vector<std::thread> threads;
    const std::size_t servers = children.size();
    double cpuBefore = 0;
    // The CPU readings are taken before the first thread starts and after the last is joined, so
    // their difference belongs to this load and not to the set-up.
    for (auto& child : children) cpuBefore += child->cpuSeconds();
    const double ownBefore = OwnCpuSeconds();
    const auto coresBefore = CoreTimes();
    const auto start = Clock::now();
    for (int c = 0; c < connections; ++c)
        threads.emplace_back([&, c] {
            auto client = Connect(children[static_cast<std::size_t>(c) % servers]->port());
            Player& player = players[static_cast<std::size_t>(c)];
            auto& mine = latencies[static_cast<std::size_t>(c)];
            // Room made beforehand, so that the list seldom has to grow and move while requests
            // are being timed.
            mine.reserve(200000);
            const std::string sessionPath = "/usersession/" + std::to_string(player.id);
            const std::string boardPath = "/userleaderboard/1/" + std::to_string(player.id);
            // The session's JSON is made once, around a marker balance, so that the generator
            // spends its cores on sending rather than on writing JSON.
            const std::string marked = wire::ToJson(SessionOf(player, 987654321987));
            // The marker's place in the text. Each update puts n there and goes on after the
            // marker's 12 digits, so the 57th request sends the balance "57" in otherwise
            // unchanged JSON.
            const std::size_t at = marked.find("987654321987");
            const httplib::Headers bearer = Bearer(player.secret);
            // A hundred friends among the fillers, different for each connection.
            Json friends = Json::array();
            // The remainder plus 1 lies in 1 to accounts, the numbers Fill gave its social ids.
            // With 1,000 accounts, c = 1 and k = 1 give 112,648 mod 1,000 + 1, which is
            // "bench649". Without accounts the list stays empty.
            for (std::int64_t k = 0; k < 100 && accounts > 0; ++k)
                friends.push_back("bench" + std::to_string((c * 7919 + k * 104729) % accounts + 1));
            const std::string friendsBody = Json{{"appid", "1"}, {"list", friends}}.dump();
            for (std::int64_t n = 1; !stop; ++n) {
                const auto begun = Clock::now();
                const auto result = what == "sessions"  ? client->Patch(sessionPath, bearer, marked.substr(0, at) + std::to_string(n) + marked.substr(at + 12), "application/json")
                                    : what == "friends" ? client->Post("/socialleaderboard", friendsBody, "application/json")
                                    : what == "root"    ? client->Get("/")
                                                        : client->Get(boardPath);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
                mine.push_back(ms);
                // What counts is when the request was sent: one sent just before warmUntil and
                // answered after it is still included.
                if (begun < warmUntil) warmMax[static_cast<std::size_t>(c)] = std::max(warmMax[static_cast<std::size_t>(c)], ms);
                if (!result || result->status != 200) ++errors;
            }
        });
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    // A thread looks at stop between requests and so finishes the one in hand. The elapsed time is
    // taken after the join, because those late answers are counted too.
    for (auto& thread : threads) thread.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    double cpuAfter = 0;
    for (auto& child : children) cpuAfter += child->cpuSeconds();
    const double ownAfter = OwnCpuSeconds();
    const auto coresAfter = CoreTimes();
    std::vector<double> all;
    for (const auto& list : latencies) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    // Takes a value from the sorted list without interpolating: with 1,000 latencies the median is
    // all[500]. An empty list gives 0.
    auto at = [&](double q) { return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<std::size_t>(q * static_cast<double>(all.size())))]; };
    Measured out;
    out.perSecond = static_cast<double>(all.size()) / elapsed;
    out.p50 = at(0.5), out.p99 = at(0.99), out.max = all.empty() ? 0.0 : all.back();
    // 3 seconds of server CPU over 60,000 requests come to 50 microseconds each.
    out.cpuPerRequest = all.empty() ? 0.0 : (cpuAfter - cpuBefore) * 1e6 / static_cast<double>(all.size());
    out.loadPerRequest = all.empty() ? 0.0 : (ownAfter - ownBefore) * 1e6 / static_cast<double>(all.size());
    for (std::size_t cpu = 0; cpu < std::min(coresBefore.size(), coresAfter.size()); ++cpu) {
        // The counters run since the machine started, so the share comes from differences: 700
        // busy ticks out of 1,000 give 0.7.
        const long total = coresAfter[cpu].second - coresBefore[cpu].second;
        out.busy.push_back(total > 0 ? static_cast<double>(coresAfter[cpu].first - coresBefore[cpu].first) / static_cast<double>(total) : 0.0);
    }
    out.warmMax = *std::max_element(warmMax.begin(), warmMax.end());
    out.errors = errors;
    return out;
}

// Writes this process's allowed cores in the form CoresOf reads: 0, 1, 2 and 5 become "0-2,5". The
// "?" returned on failure is no valid list, so CoresOf throws on it.
std::string CoresOfThisProcess() {
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return "?";
    std::string text;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &set)) continue;
        int last = cpu;
        while (last + 1 < CPU_SETSIZE && CPU_ISSET(last + 1, &set)) ++last;
        text += (text.empty() ? "" : ",") + std::to_string(cpu) + (last > cpu ? "-" + std::to_string(last) : "");
        // Jumps to the end of the run just written, so the loop goes on with the core after it.
        cpu = last;
    }
    return text;
}

// The cores' busy share as "name 83 %" per group: each server's, the load's, and the rest.
std::string BusyCores(const Measured& m, const std::vector<std::string>& cpus) {
    // A group's figure is the mean over its cores: shares of 0.9 and 0.5 print as 70 %. Without
    // pinned servers there is no server group; the servers inherit this program's cores, and their
    // work then shows under "load".
    std::vector<std::pair<std::string, std::vector<int>>> groups;
    std::vector<bool> named(m.busy.size(), false);
    auto add = [&](std::string name, std::vector<int> cores) {
        for (int core : cores)
            if (static_cast<std::size_t>(core) < named.size()) named[static_cast<std::size_t>(core)] = true;
        groups.emplace_back(std::move(name), std::move(cores));
    };
    for (std::size_t s = 0; s < cpus.size(); ++s) add("server " + std::to_string(s + 1), load::ServerChild::CoresOf(cpus[s]));
    add("load", load::ServerChild::CoresOf(CoresOfThisProcess()));
    std::vector<int> rest;
    for (std::size_t core = 0; core < named.size(); ++core)
        if (!named[core]) rest.push_back(static_cast<int>(core));
    if (!rest.empty()) groups.emplace_back("other cores", rest);
    std::string text;
    for (const auto& [name, cores] : groups) {
        double sum = 0;
        for (int core : cores)
            if (static_cast<std::size_t>(core) < m.busy.size()) sum += m.busy[static_cast<std::size_t>(core)];
        char part[96];
        std::snprintf(part, sizeof part, "%s%s %.0f %%", text.empty() ? "" : ", ", name.c_str(), cores.empty() ? 0.0 : 100 * sum / static_cast<double>(cores.size()));
        text += part;
    }
    return text;
}

void Print(const char* who, const std::string& what, std::int64_t accounts, int connections, std::size_t servers, const Measured& m,
           const std::vector<std::string>& cpus) {
    std::printf("brindle-load bench: %s%s, %lld accounts filled, %d connections, %zu server%s: %.0f requests/s, p50 %.2f ms, p99 %.2f ms, "
                "max %.1f ms, %ld errors, server CPU %.1f us per request, load generator %.1f us; cores busy (anything on them): %s\n",
                who, what.c_str(), static_cast<long long>(accounts), connections, servers, servers > 1 ? "s" : "", m.perSecond, m.p50,
                m.p99, m.max, m.errors, m.cpuPerRequest, m.loadPerRequest, BusyCores(m, cpus).c_str());
}

// Checks the placement, fills the database, starts the servers, registers one player per
// connection, measures and stops them; with a baseline it then repeats the load there. Returns 0
// when neither load had an error.
int Bench(const std::string& program, const std::string& database, const std::string& what, int connections, int seconds, int servers,
          std::int64_t accounts, const std::vector<std::string>& cpus, const std::string& baseline) {
    if (!cpus.empty() && cpus.size() != static_cast<std::size_t>(servers))
        throw std::invalid_argument("--server-cpus is given " + std::to_string(cpus.size()) + " times for " + std::to_string(servers) + " servers");
    // The children sit behind unique_ptr because a ServerChild can be neither copied nor moved. If
    // one fails to start, the exception destroys the vector and so kills those already running.
    auto start = [&](const std::string& which) {
        std::vector<std::unique_ptr<load::ServerChild>> children;
        // The connections are spread over the servers: each answers its share at once, and holds
        // as many database connections, so three servers do not open three times the load's.
        const int share = (connections + servers - 1) / servers;
        // The share is rounded up: 64 connections on 3 servers make 22, so each server gets 30
        // threads. The limit on connections is still given the full 64.
        for (int s = 0; s < servers; ++s) {
            children.push_back(std::make_unique<load::ServerChild>(which, database, share + 8, connections,
                                                                   cpus.empty() ? std::string() : cpus[static_cast<std::size_t>(s)]));
            children.back()->Start();
        }
        return children;
    };
    // Checked before Fill, so that a bad placement is refused before a long write. On a shared
    // core the generator would take time from the server it measures.
    const std::vector<int> generator = load::ServerChild::CoresOf(CoresOfThisProcess());
    for (const std::string& list : cpus)
        for (int core : load::ServerChild::CoresOf(list))
            if (std::find(generator.begin(), generator.end(), core) != generator.end())
                throw std::invalid_argument("--server-cpus " + list + " shares core " + std::to_string(core) +
                                            " with this program; start it with taskset on other cores");
    std::string placement = "load generator on cores " + CoresOfThisProcess();
    for (std::size_t s = 0; s < cpus.size(); ++s) placement += ", server " + std::to_string(s + 1) + " on cores " + cpus[s];
    std::printf("brindle-load bench: %s\n", placement.c_str());
    // Only the friends load needs fillers with social ids, since its requests name them.
    if (accounts > 0) Fill(database, accounts, what == "friends");
    auto children = start(program);
    // A fresh server's first seconds: the bench's own requests then, set-up included.
    const auto startedAt = Clock::now();
    const auto warmUntil = startedAt + std::chrono::seconds(5);
    std::vector<Player> players;
    {
        auto client = Connect(children.front()->port());
        // All the players register at the first server; the others know them through the shared
        // database.
        for (int i = 0; i < connections; ++i) {
            players.push_back(Register(*client, "Bench" + std::to_string(i)));
            // Spread over the filled board, so that the readers rank all through it.
            const std::int64_t balance = accounts > 0 ? (2 * i + 1) * topBalance / (2 * connections) : i;
            client->Patch("/usersession/" + std::to_string(players.back().id), Bearer(players.back().secret),
                          wire::ToJson(SessionOf(players.back(), balance)), "application/json");
        }
    }
    const double setUpMs = std::chrono::duration<double, std::milli>(Clock::now() - startedAt).count();
    const Measured served = Load(children, players, what, connections, seconds, accounts, warmUntil);
    std::printf("brindle-load bench: first 5 s of the fresh server%s: set-up (%d registrations and sessions) %.0f ms, slowest request of the load %.1f ms\n",
                servers > 1 ? "s" : "", connections, setUpMs, served.warmMax);
    // Load has read the CPU times by now, which is no longer possible once a process is gone.
    // Stopping here also frees the cores for the baseline.
    for (auto& child : children) child->Stop();
    Print("", what, accounts, connections, children.size(), served, cpus);
    long errors = served.errors;
    if (!baseline.empty()) {
        // The same requests on the same cores, answered by a server that does nothing else.
        auto hellos = start(baseline);
        // The same players can be used again because the baseline answers any path without looking
        // anything up. With warmUntil set to now, no request falls into the warm-up and warmMax
        // stays 0.
        const Measured hello = Load(hellos, players, what, connections, seconds, accounts, Clock::now());
        for (auto& child : hellos) child->Stop();
        Print("hello-world ", what == "sessions" ? "PATCH" : what == "friends" ? "POST" : "GET", accounts, connections, hellos.size(), hello, cpus);
        // The result is what the server's own work adds: 150 against 50 microseconds prints 3.00.
        // It prints 0 when the baseline's CPU time was too small to register.
        std::printf("brindle-load bench: server CPU per request %.2f times hello-world's\n",
                    hello.cpuPerRequest > 0 ? served.cpuPerRequest / hello.cpuPerRequest : 0.0);
        errors += hello.errors;
    }
    return errors == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"brindle-load: load on brindle-server over loopback"};
    // Exactly one subcommand must be given, so a run that is not a soak is a bench.
    app.require_subcommand(1);
    std::string program, database, what = "sessions";
    // Both subcommands write into these variables, so a default such as 60 seconds or 32
    // connections holds for either. killAt starts at -1 to tell "not given" from 0, which means
    // never.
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
    bench->add_option("--what", what, "sessions, leaderboard, friends (100 of the filled players, which then have social ids), "
                                      "or root (GET /: the HTTP layer with nothing behind it)")
        ->check(CLI::IsMember({"sessions", "leaderboard", "friends", "root"}));
    bench->add_option("--accounts", accounts, "players active this week written into the database before the servers start")
        ->check(CLI::Range(std::int64_t{0}, std::int64_t{100000000}));
    // The lower bound also matters to Bench, which divides the connections by the number of
    // servers.
    bench->add_option("--servers", servers, "server processes on the database, connections spread over them")->check(CLI::Range(1, 8));
    std::vector<std::string> serverCpus;
    std::string baseline;
    bench->add_option("--server-cpus", serverCpus, "cores of each server in turn, as taskset lists them (\"3-5\"); once per server");
    bench->add_option("--baseline", baseline, "then the same load on brindle-hello (this program) on the same cores, CPU per request beside it");
    CLI11_PARSE(app, argc, argv);
    // Writing to a connection whose server was just killed raises SIGPIPE, which would end this
    // program. Ignored, the write fails instead and reaches Work as a request without an answer.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        // Without --kill-at a run of 60 seconds kills at second 30.
        if (soak->parsed()) return Soak(program, database, players, seconds, killAt < 0 ? seconds / 2 : killAt, connections);
        return Bench(program, database, what, connections, seconds, servers, accounts, serverCpus, baseline);
    } catch (const std::exception& error) {
        std::cerr << "brindle-load: " << error.what() << "\n";
        // Kept apart from 1, which means the load ran and found errors or losses; 2 means an
        // exception ended the run.
        return 2;
    }
}

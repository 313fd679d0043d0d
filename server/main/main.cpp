// brindle-server: the game's web service and the stand-in social network, and two operator
// commands that work on the same database.
#include "server/admin/AdminPages.h"
#include "server/admin/AdminToken.h"
#include "server/live/LivePeer.h"
#include "server/service/BrindleService.h"
#include "server/service/ServiceContext.h"
#include "server/social/SocialNetwork.h"
#include "server/storage/DatabaseUrl.h"
#include "server/storage/Migrations.h"
#include "server/support/TextRules.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <chrono>
#include <iostream>
#include <pthread.h>

namespace {

// The operator commands run on the database directly, so they work while a server runs on it.
std::unique_ptr<server::Database> OpenMigrated(const std::string& url) {
    auto database = server::DatabaseUrl::Open(url);
    server::Migrations::Apply(*database);
    return database;
}

struct OfflineContext {
    explicit OfflineContext(const std::string& url)
        : database(OpenMigrated(url)),
          context(*database, [] { return std::chrono::system_clock::now(); }, false, server::PasswordCost{}) {}
    std::unique_ptr<server::Database> database;
    server::ServiceContext context;
};

int Serve(server::ServiceOptions options, int livePort) {
    // Block the stop signals in every thread; this one waits for them and stops cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    server::BrindleService service(std::move(options));
    service.Start();
    // The live-server peer answers on loopback only, for tests and for anyone wiring the client in.
    live::LivePeer peer;
    if (livePort >= 0) {
        std::string error;
        if (!peer.Start(livePort, error)) throw std::runtime_error("the live-server peer: " + error);
        std::cerr << "brindle-server: live-server peer on 127.0.0.1:" << peer.port() << "\n";
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    std::cerr << "brindle-server: stopping (" << (received == SIGTERM ? "SIGTERM" : "SIGINT") << ")\n";
    peer.Stop();
    service.Stop();
    std::cerr << "brindle-server: stopped\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"brindle-server: the Brindle Poker web service (accounts, sessions, leaderboards, gifts, feedback)\n"
                 "and its stand-in social network under /social/. Stop it with SIGTERM or Ctrl-C."};
    app.require_subcommand(0, 1);

    server::ServiceOptions options;
    options.port = 8000;
    std::string friends = "everyone";
    app.add_option("--port", options.port, "TCP port to listen on (0 picks a free one)")->default_val(8000)->check(CLI::Range(0, 65535));
    app.add_option("--bind", options.bindAddress, "address to listen on; 127.0.0.1 serves this machine only, 0.0.0.0 every network")
        ->default_val("127.0.0.1");
    app.add_option("--db", options.databaseUrl, "database address: sqlite:///absolute/path.db, or postgresql://user:password@host:port/database")
        ->default_str(server::DatabaseUrl::DefaultUrl());
    app.add_option("--threads", options.threads, "requests answered at once (an idle or slow connection holds none)")
        ->default_val(64)->check(CLI::Range(2, 1024));
    app.add_option("--max-connections", options.maxConnections, "connections open at once; more are answered 503 and closed")
        ->default_val(1000)->check(CLI::Range(1, 100000));
    app.add_option("--max-gift", options.giftLimits.largestGift, "the most chips one gift may carry")
        ->default_val(50000)->check(CLI::Range(std::int64_t{1}, std::int64_t{1000000000000}));
    app.add_option("--gift-limit", options.giftLimits.perDay, "gifts and requests one sender may make in 24 hours; more are answered 429")
        ->default_val(50)->check(CLI::Range(std::int64_t{1}, std::int64_t{1000000}));
    app.add_option("--friends", friends, "everyone: every social account is a friend of every other; explicit: only pairs made with `social befriend`")
        ->check(CLI::IsMember({"everyone", "explicit"}))
        ->default_val("everyone");
    std::string adminTokenFile;
    int livePort = -1;
    app.add_option("--live-port", livePort, "also run a live-server peer on 127.0.0.1 at this port (0 picks a free one): it greets with PlayerConnected and answers ECHO")
        ->check(CLI::Range(0, 65535));
    app.add_option("--admin-token-file", adminTokenFile,
                   "file holding the admin page's token (one line); default: the environment variable BRINDLE_ADMIN_TOKEN; "
                   "with neither, /admin answers 401");

    auto* social = app.add_subcommand("social", "manage the stand-in social network")->require_subcommand(1)->fallthrough();
    std::string first, second;
    auto* befriend = social->add_subcommand("befriend", "make two social accounts (by name or social id) friends")->fallthrough();
    befriend->add_option("A", first, "first account")->required();
    befriend->add_option("B", second, "second account")->required();

    auto* feedback = app.add_subcommand("feedback", "answer players' feedback")->require_subcommand(1)->fallthrough();
    std::int64_t account = 0;
    std::string answer;
    auto* reply = feedback->add_subcommand("answer", "add an administrator's answer to an account's feedback thread")->fallthrough();
    reply->add_option("ID", account, "the player's server id")->required();
    reply->add_option("TEXT", answer, "the answer")->required();

    CLI11_PARSE(app, argc, argv);
    if (options.databaseUrl.empty()) options.databaseUrl = server::DatabaseUrl::DefaultUrl();
    options.explicitFriends = friends == "explicit";

    try {
        if (befriend->parsed()) {
            OfflineContext offline(options.databaseUrl);
            const bool added = server::SocialNetwork(offline.context).Befriend(first, second);
            std::cout << first << " and " << second << (added ? " are friends now\n" : " were friends already\n");
            return 0;
        }
        if (reply->parsed()) {
            if (answer.empty() || server::TextRules::CharacterCount(answer) > server::AdminPages::maxAnswerLength) {
                std::cerr << "brindle-server: an answer has 1 to " << server::AdminPages::maxAnswerLength << " characters\n";
                return 2;
            }
            OfflineContext offline(options.databaseUrl);
            if (!offline.context.feedback.AddAdminAnswer(account, answer, offline.context.now())) {
                std::cerr << "brindle-server: no account with server id " << account << "\n";
                return 1;
            }
            std::cout << "answered account " << account << "\n";
            return 0;
        }
        if (!adminTokenFile.empty()) options.adminToken = server::AdminToken::FromFile(adminTokenFile);
        return Serve(std::move(options), livePort);
    } catch (const std::exception& error) {
        std::cerr << "brindle-server: " << error.what() << "\n";
        return 1;
    }
}

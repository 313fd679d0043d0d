// brindle-server: the game's web service and the stand-in social network, and two operator
// commands that work on the same database.
#include "server/admin/AdminPages.h"
#include "server/admin/AdminToken.h"
#include "server/live/LivePeer.h"
#include "server/main/ConfigOptions.h"
#include "server/service/BrindleService.h"
#include "server/service/ServiceContext.h"
#include "server/social/SocialNetwork.h"
#include "server/storage/DatabaseUrl.h"
#include "server/storage/Migrations.h"
#include "server/storage/SqliteBackup.h"
#include "server/support/ConfigFile.h"
#include "server/support/TextRules.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <filesystem>
#include <chrono>
#include <iostream>
#include <pthread.h>

namespace {

// The operator commands run on the database directly, so they work while a server runs on it.
// They never create one: a mistyped path would answer "no such account" from an empty file.
std::unique_ptr<server::Database> OpenMigrated(const std::string& url) {
    if (!server::DatabaseUrl::IsPostgres(url)) {
        const std::filesystem::path file = server::DatabaseUrl::SqlitePath(url);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            throw std::invalid_argument("no database at " + file.string() + " (the server creates it at its first start)");
    }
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

int BackupOrRestore(bool isBackup, const std::string& file, const std::string& url) {
    if (!url.starts_with("sqlite://")) {
        std::cerr << "brindle-server: " << (isBackup ? "backup" : "restore") << " works on SQLite; for PostgreSQL use "
                  << (isBackup ? "pg_dump --format=custom --file=FILE DATABASE" : "pg_restore --clean --if-exists --dbname=DATABASE FILE")
                  << " (README.md, \"Backups\")\n";
        return 2;
    }
    const auto database = server::DatabaseUrl::SqlitePath(url);
    const auto started = std::chrono::steady_clock::now();
    const auto copied = isBackup ? server::SqliteBackup::Backup(database, file) : server::SqliteBackup::Restore(file, database);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    std::cout << (isBackup ? "backed up " : "restored ") << (isBackup ? database.string() : file) << " to "
              << (isBackup ? file : database.string()) << ": " << copied.pages << " pages, " << copied.bytes << " bytes, in "
              << ms << " ms\n";
    return 0;
}

int Serve(server::ServiceOptions options, int livePort) {
    // Block the stop signals in every thread; this one waits for them and stops cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    server::BrindleService service(std::move(options));
    const auto say = [&service](const std::string& message) { service.Log(message); };
    service.Start();
    // The live-server peer answers on loopback only, for tests and for anyone wiring the client in.
    live::LivePeer peer;
    if (livePort >= 0) {
        std::string error;
        if (!peer.Start(livePort, error)) throw std::runtime_error("the live-server peer: " + error);
        say("live-server peer on 127.0.0.1:" + std::to_string(peer.port()));
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    say(std::string("stopping (") + (received == SIGTERM ? "SIGTERM" : "SIGINT") + ")");
    peer.Stop();
    service.Stop();
    say("stopped");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"brindle-server: the Brindle Poker web service (accounts, sessions, leaderboards, gifts, feedback)\n"
                 "and its stand-in social network under /social/. Stop it with SIGTERM or Ctrl-C."};
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", std::string("brindle-server ") + BRINDLE_VERSION);

    server::ServiceOptions options;
    options.port = 8000;
    std::string friends = "everyone";
    app.add_option("--port", options.port, "TCP port to listen on (0 picks a free one)")->default_val(8000)->check(CLI::Range(0, 65535));
    app.add_option("--bind", options.bindAddress, "address to listen on; 127.0.0.1 serves this machine only, 0.0.0.0 every network")
        ->default_val("127.0.0.1");
    app.add_option("--db", options.databaseUrl, "database address: sqlite:///absolute/path.db, or postgresql://user:password@host:port/database; "
                   "the server creates a missing SQLite file, the operator commands need one that exists")
        ->default_str(server::DatabaseUrl::DefaultUrl());
    app.add_option("--threads", options.threads, "requests answered at once (an idle or slow connection holds none)")
        ->default_val(64)->check(CLI::Range(2, 1024));
    app.add_option("--max-connections", options.maxConnections, "connections open at once; more are answered 503 and closed")
        ->default_val(1000)->check(CLI::Range(1, 100000));
    app.add_option("--max-connections-per-address", options.maxConnectionsPerAddress,
                   "connections open at once from one address (an IPv6 /64); more are answered 503 and closed")
        ->default_val(64)->check(CLI::Range(1, 100000));
    app.add_option("--registrations-per-minute", options.registrationsPerMinute,
                   "new accounts (POST /usercreate) from one address a minute; more are answered 429 with Retry-After")
        ->default_val(30)->check(CLI::Range(1, 100000000));
    int boardLagMs = 1000;
    app.add_option("--board-lag", boardLagMs,
                   "how old, in milliseconds, the weekly board and ranks may be before a request has them read again beside it; "
                   "0 reads the database for every request (its cost grows with the week's players)")
        ->default_val(1000)->check(CLI::Range(0, 60000));
    app.add_option("--password-hashes", options.passwordHashes,
                   "social logins whose password hash runs at once (about 32 MiB each); a few more wait briefly, the rest are answered 503")
        ->default_val(4)->check(CLI::Range(1, 64));
    app.add_option("--max-gift", options.giftLimits.largestGift, "the most chips one gift may carry")
        ->default_val(50000)->check(CLI::Range(std::int64_t{1}, std::int64_t{1000000000000}));
    app.add_option("--gift-limit", options.giftLimits.perDay, "gifts and requests one sender may make in 24 hours; more are answered 429")
        ->default_val(50)->check(CLI::Range(std::int64_t{1}, std::int64_t{1000000}));
    app.add_option("--friends", friends, "everyone: every social account is a friend of every other; explicit: only pairs made with `social befriend`")
        ->check(CLI::IsMember({"everyone", "explicit"}))
        ->default_val("everyone");
    std::string logFormat = "text";
    app.add_option("--log-format", logFormat, "text: one plain line per request or message; json: one JSON object a line (time, level, method, route, status, ms), for journald and log shippers")
        ->check(CLI::IsMember({"text", "json"}))
        ->default_val("text");
    std::string adminTokenFile;
    int livePort = -1;
    app.add_option("--live-port", livePort, "also run a live-server peer on 127.0.0.1 at this port (0 picks a free one): it greets with PlayerConnected and answers ECHO")
        ->check(CLI::Range(0, 65535));
    app.add_option("--admin-token-file", adminTokenFile,
                   "file holding the admin page's token (one line); default: the environment variable BRINDLE_ADMIN_TOKEN; "
                   "with neither, /admin answers 401");

    std::string configFile;
    app.add_option("--config", configFile,
                   "read options from FILE, one `key = value` a line (keys are the long options without their dashes); "
                   "an option on the command line wins over the file");

    auto* social = app.add_subcommand("social", "manage the stand-in social network")->require_subcommand(1)->fallthrough();
    std::string first, second;
    auto* befriend = social->add_subcommand("befriend", "make two social accounts (by name or social id) friends")->fallthrough();
    befriend->add_option("A", first, "first account")->required();
    befriend->add_option("B", second, "second account")->required();

    std::string copyFile;
    auto* backup = app.add_subcommand("backup", "write a consistent copy of the SQLite database to FILE while servers run on it")->fallthrough();
    backup->add_option("FILE", copyFile, "the copy to write (replaced whole when it exists)")->required();
    auto* restore = app.add_subcommand("restore", "replace the SQLite database by the copy in FILE; refused while a server has it open")->fallthrough();
    restore->add_option("FILE", copyFile, "a copy written by backup")->required();

    auto* feedback = app.add_subcommand("feedback", "answer players' feedback")->require_subcommand(1)->fallthrough();
    std::int64_t account = 0;
    std::string answer;
    auto* reply = feedback->add_subcommand("answer", "add an administrator's answer to an account's feedback thread")->fallthrough();
    reply->add_option("ID", account, "the player's server id")->required();
    reply->add_option("TEXT", answer, "the answer")->required();

    try {
        server::ParseWithConfig(app, argc, argv);
    } catch (const CLI::CallForHelp& error) {
        return app.exit(error);
    } catch (const CLI::CallForVersion& error) {
        return app.exit(error);
    } catch (const CLI::ParseError& error) { // one line naming the program, as the other programs refuse
        std::cerr << "brindle-server: " << error.what() << "\n";
        return 2;
    } catch (const server::ConfigError& error) {
        std::cerr << "brindle-server: " << error.what() << "\n";
        return 2;
    }
    if (options.databaseUrl.empty()) options.databaseUrl = server::DatabaseUrl::DefaultUrl();
    options.explicitFriends = friends == "explicit";
    options.boardLag = std::chrono::milliseconds(boardLagMs);
    options.logFormat = logFormat == "json" ? server::LogFormat::json : server::LogFormat::text;

    try {
        if (befriend->parsed()) {
            OfflineContext offline(options.databaseUrl);
            const bool added = server::SocialNetwork(offline.context).Befriend(first, second);
            std::cout << first << " and " << second << (added ? " are friends now\n" : " were friends already\n");
            return 0;
        }
        if (backup->parsed() || restore->parsed()) return BackupOrRestore(backup->parsed(), copyFile, options.databaseUrl);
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

// The operator's backup of a SQLite database that a server keeps writing, and its restore.
#include "ServiceFixture.h"
#include "support/ServerProcess.h"

#include <sqlite3.h>

#include <array>
#include <fstream>
#include <thread>

namespace server::testing {
namespace {

using testsupport::ServerProcess;

// Runs the backup and restore commands as separate processes beside the fixture's service, and
// judges them by exit code, output and the files they leave. Under load, writer threads raise the
// players' balances over HTTP and note each value the service acknowledged; those noted before the
// backup starts are the least that the restored database must hold. The service is finally
// restarted on the restored file and asked for the balances. The refusal cases check that a failed
// command leaves nothing behind.
class BackupTest : public ServiceFixture {
protected:
    std::int64_t BalanceOf(const Player& player) {
        return std::stoll(Json(Get("/otherplayer/1/" + std::to_string(player.id)))["payload"]["balance"].get<std::string>());
    }
    // Gives "ok" for a sound database. Damage is reported in other rows, which the callback joins,
    // so the result then differs from "ok". Opening read-only keeps a missing file from being
    // created and passing as an empty database.
    static std::string IntegrityOf(const std::filesystem::path& file) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::string result;
        sqlite3_exec(db, "PRAGMA integrity_check", [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        }, &result, nullptr);
        sqlite3_close(db);
        return result;
    }
};
// PostgreSQL's copies are pg_dump's.
INSTANTIATE_TEST_SUITE_P(Backends, BackupTest, ::testing::Values(Backend::sqlite),
                         [](const ::testing::TestParamInfo<Backend>& info) { return BackendName(info.param); });

TEST_P(BackupTest, ABackupUnderLoadHoldsEveryAcknowledgedWriteAndRestoresWhole) {
    constexpr int writers = 6;
    std::vector<Player> players;
    for (int i = 0; i < writers; ++i) players.push_back(Register("Load" + std::to_string(i)));
    // Each writer stores to its own slot while the test reads them all, so the slots are atomic.
    std::array<std::atomic<std::int64_t>, writers> acknowledged{};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < writers; ++i)
        threads.emplace_back([&, i] {
            httplib::Client own("127.0.0.1", service->port());
            for (std::int64_t balance = 1; !stop; ++balance) {
                const auto body = wire::ToJson(Session("Load" + std::to_string(i), balance));
                const auto answer = own.Patch("/usersession/" + std::to_string(players[i].id), Bearer(players[i].secret), body,
                                              "application/json");
                // Noted only after a 200, so the database may be ahead of this number but never
                // behind it.
                if (answer && answer->status == 200) acknowledged[i] = balance;
            }
        });
    while (acknowledged[writers - 1] < 20) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    std::array<std::int64_t, writers> before{};
    // Taken before the backup starts. With 25 noted here, the copy may hold 31 from writes made
    // meanwhile, but 24 would be a lost write; hence the comparison with "at least" at the end.
    for (int i = 0; i < writers; ++i) before[i] = acknowledged[i];
    const auto copy = folder / "copy.db";
    ServerProcess backup({"backup", copy.string(), "--db", databaseUrl});
    const std::string said = backup.ReadAll(30);
    EXPECT_EQ(backup.WaitFor(30), 0) << said;
    EXPECT_NE(said.find("backed up"), std::string::npos) << said;
    // Gives the writers time for further requests after the copy is done.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stop = true;
    for (auto& thread : threads) thread.join();
    EXPECT_GT(acknowledged[0], before[0]) << "the server went on writing during the backup";
    EXPECT_EQ(IntegrityOf(copy), "ok");

    // Refused over the database the server has open; written where nothing was.
    ServerProcess refused({"restore", copy.string(), "--db", databaseUrl});
    EXPECT_NE(refused.ReadAll(10).find("is using"), std::string::npos);
    EXPECT_EQ(refused.WaitFor(10), 1);
    // The folder "fresh" does not exist yet, so the restore has to create it.
    const auto restored = folder / "fresh" / "server.db";
    ServerProcess restore({"restore", copy.string(), "--db", "sqlite://" + restored.string()});
    const std::string restoredSaid = restore.ReadAll(30);
    EXPECT_EQ(restore.WaitFor(30), 0) << restoredSaid;
    EXPECT_EQ(IntegrityOf(restored), "ok");

    // Has to be set before Options is called, so that the restarted service opens the restored
    // file.
    databaseUrl = "sqlite://" + restored.string();
    Restart(Options());
    for (int i = 0; i < writers; ++i) EXPECT_GE(BalanceOf(players[i]), before[i]) << "player " << i;
    EXPECT_EQ(Get("/healthz")->status, 200);
}

TEST_P(BackupTest, BackupAndRestoreRefuseWhatIsNotThere) {
    const auto missing = folder / "none" / "server.db";
    ServerProcess backup({"backup", (folder / "copy.db").string(), "--db", "sqlite://" + missing.string()});
    EXPECT_NE(backup.ReadAll(10).find("no database at"), std::string::npos);
    EXPECT_EQ(backup.WaitFor(10), 1);
    // Opening a database can create it; a refused backup must not leave even the folder.
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));

    std::ofstream(folder / "junk.db") << "not a database";
    ServerProcess junk({"restore", (folder / "junk.db").string(), "--db", "sqlite://" + (folder / "new.db").string()});
    junk.ReadAll(10);
    EXPECT_EQ(junk.WaitFor(10), 1);
    // The copy is refused before anything appears under the target's name, or is removed again.
    EXPECT_FALSE(std::filesystem::exists(folder / "new.db"));

    ServerProcess postgres({"backup", "x.dump", "--db", "postgresql://u@127.0.0.1:1/db"});
    EXPECT_NE(postgres.ReadAll(10).find("pg_dump"), std::string::npos);
    // The exit code is 2 here, apart from the 1 of a refused file.
    EXPECT_EQ(postgres.WaitFor(10), 2);
}

} // namespace
} // namespace server::testing

// SQLite writes that arrive together are committed together: each caller returns once its own
// write is on the disk, a write that fails undoes only itself and its caller gets the failure.
#include "server/storage/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace server {
namespace {

TEST(GroupCommitTest, ManyWritersAtOnceEachGetTheirOwnOutcome) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "group_commit";
    // A database left by an earlier run would make the CREATE TABLE below fail.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SqliteDatabase database(folder / "writes.db");
    database.Write([](SqlSession& sql) { sql.Execute("CREATE TABLE writes (writer INTEGER, n INTEGER)"); });

    constexpr int writers = 16, each = 40;
    std::atomic<int> failed{0}, wrongOutcome{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            for (int n = 0; n < each; ++n) {
                const bool fails = (w + n) % 5 == 0;
                try {
                    database.Write([&](SqlSession& sql) {
                        sql.Execute("INSERT INTO writes (writer, n) VALUES ($1, $2)", {std::int64_t{w}, std::int64_t{n}});
                        // The throw comes after the INSERT, so there is a row to undo; thrown
                        // before it, the test would prove nothing about undoing.
                        if (fails) throw std::runtime_error("writer " + std::to_string(w));
                    });
                    if (fails) ++wrongOutcome;
                } catch (const std::runtime_error& error) {
                    ++failed;
                    // The message carries the writer's number, so a failure handed to another
                    // writer's thread counts as a wrong outcome, as does one for a write that
                    // should succeed.
                    if (!fails || error.what() != "writer " + std::to_string(w)) ++wrongOutcome;
                }
            }
        });
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(wrongOutcome.load(), 0);
    // Forty consecutive n meet each remainder of five 8 times, so each of the 16 writers fails 8
    // writes: 640 / 5 = 128, which leaves 512 rows.
    const int failing = writers * each / 5;
    EXPECT_EQ(failed.load(), failing);
    // SUM over no rows is NULL; COALESCE turns that into a 0 that Int can read.
    const auto kept = database.ReadOne("SELECT COUNT(*), COALESCE(SUM((writer + n) % 5 = 0), 0) FROM writes", {});
    EXPECT_EQ(kept.at(0).Int(0), writers * each - failing);
    EXPECT_EQ(kept.at(0).Int(1), 0) << "a failed write was kept";
}

} // namespace
} // namespace server

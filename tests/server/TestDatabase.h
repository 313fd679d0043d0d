#pragma once
// A fresh, empty database for one test on either backend. SQLite: a file in the test's folder.
// PostgreSQL: a schema of its own in the database that $BRINDLE_TEST_POSTGRES names (scripts/test
// starts a throw-away cluster and sets it); without one the PostgreSQL half is skipped, with
// the reason.
#include <filesystem>
#include <string>

namespace server::testing {

enum class Backend { sqlite, postgresql };

std::string BackendName(Backend backend);

class TestDatabase {
public:
    // `name` is unique among the tests running at once (letters, digits and '_').
    TestDatabase(Backend backend, const std::filesystem::path& folder, const std::string& name);
    ~TestDatabase();                   // drops the schema
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    bool available() const { return skipReason_.empty(); }
    const std::string& skipReason() const { return skipReason_; }
    const std::string& url() const { return url_; }

private:
    std::string server_;               // the PostgreSQL address without the schema
    std::string schema_;
    std::string url_;
    std::string skipReason_;
};

} // namespace server::testing

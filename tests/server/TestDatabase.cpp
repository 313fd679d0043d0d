/*
 * Gives a test its own database and hands out the address to reach it. For SQLite that is only a
 * file path; for PostgreSQL the constructor creates a schema and puts it into the address, and the
 * destructor drops it. When PostgreSQL cannot be used, the constructor does not throw but stores a
 * reason, and url() stays empty, so available() has to be asked first.
 */
#include "TestDatabase.h"

#include "server/storage/PostgresDatabase.h"
#include "server/storage/StorageError.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unistd.h>

namespace server::testing {

std::string BackendName(Backend backend) { return backend == Backend::sqlite ? "sqlite" : "postgresql"; }

TestDatabase::TestDatabase(Backend backend, const std::filesystem::path& folder, const std::string& name) {
    if (backend == Backend::sqlite) {
        url_ = "sqlite://" + (folder / "server.db").string();
        return;
    }
    const char* server = std::getenv("BRINDLE_TEST_POSTGRES");
    if (!server || !*server) {
        skipReason_ = "PostgreSQL half not run: BRINDLE_TEST_POSTGRES is not set (scripts/test starts a cluster and sets it)";
        return;
    }
    server_ = server;
    schema_ = "t" + std::to_string(::getpid()) + "_" + name;
    std::transform(schema_.begin(), schema_.end(), schema_.begin(),
                   [](unsigned char c) { return std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_'; });
    // PostgreSQL cuts identifiers to 63 bytes; cutting here keeps schema_ equal to the name the
    // server stores.
    schema_ = schema_.substr(0, 63);
    try {
        PostgresDatabase database(server_, 1);
        database.Write([&](SqlSession& sql) {
            // Process ids come round again, so a schema of the same name may be left from an
            // earlier run.
            sql.Execute("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
            sql.Execute("CREATE SCHEMA " + schema_);
        });
    } catch (const StorageError& error) {
        skipReason_ = std::string("PostgreSQL half not run: ") + error.what();
        return;
    }
    // The equals sign inside the option is written %3D so that it is not read as part of the
    // address's own syntax. Each connection made with this address then finds its tables in the
    // schema.
    url_ = server_ + (server_.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema_;
}

TestDatabase::~TestDatabase() {
    if (schema_.empty() || !available()) return;
    try {
        PostgresDatabase database(server_, 1);
        database.Write([&](SqlSession& sql) { sql.Execute("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE"); });
    } catch (const StorageError&) {
        // Left for the cluster's removal at the end of the run.
    }
}

} // namespace server::testing

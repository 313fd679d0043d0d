#include "server/storage/DatabaseUrl.h"

#include "server/storage/PostgresDatabase.h"
#include "server/storage/SqliteDatabase.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace server {
namespace {

constexpr std::string_view sqlitePrefix = "sqlite://";

} // namespace

std::string DatabaseUrl::DefaultUrl() {
    // Under systemd's StateDirectory= the database lives in the service's own state folder.
    if (const char* state = std::getenv("STATE_DIRECTORY"); state && *state == '/') {
        const std::string_view first(state, std::strcspn(state, ":"));
        return std::string(sqlitePrefix) + (std::filesystem::path(first) / "server.db").string();
    }
    std::filesystem::path folder;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        folder = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::filesystem::path(home) / ".local" / "share";
    else
        folder = std::filesystem::temp_directory_path();
    return std::string(sqlitePrefix) + (folder / "brindle-poker" / "server.db").string();
}

std::filesystem::path DatabaseUrl::SqlitePath(std::string_view url) {
    if (!url.starts_with(sqlitePrefix))
        throw std::invalid_argument("unknown database address (expected sqlite:///absolute/path.db or postgresql://...)");
    // Checked once normal: "/data/.." names a directory, and a NUL would cut the name SQLite opens.
    const std::string_view rest = url.substr(sqlitePrefix.size());
    const std::filesystem::path path = std::filesystem::path(rest).lexically_normal();
    if (rest.find('\0') != std::string_view::npos || !path.is_absolute() || path.filename().empty() || path.filename() == "." ||
        path.filename() == "..")
        throw std::invalid_argument("the SQLite address needs an absolute file path: sqlite:///absolute/path.db");
    return path;
}

bool DatabaseUrl::IsPostgres(std::string_view url) { return url.starts_with("postgresql://") || url.starts_with("postgres://"); }

std::unique_ptr<Database> DatabaseUrl::Open(std::string_view url, std::size_t connections) {
    if (IsPostgres(url)) return std::make_unique<PostgresDatabase>(std::string(url), connections);
    const std::filesystem::path path = SqlitePath(url);
    std::error_code error;
    if (!std::filesystem::exists(path.parent_path(), error)) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (!error)
            std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
    }
    return std::make_unique<SqliteDatabase>(path, connections);
}

} // namespace server

#pragma once
// The --db address: "sqlite:///absolute/path.db" or a libpq address,
// "postgresql://user:password@host:port/database".
#include "server/storage/Database.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace server {

class DatabaseUrl {
public:
    // The default: server.db in $STATE_DIRECTORY (a systemd service), else in
    // $XDG_DATA_HOME/brindle-poker, else ~/.local/share/brindle-poker.
    static std::string DefaultUrl();
    // Opens the database the address names, creating its folder (mode 0700) when missing.
    // Throws std::invalid_argument for an address it cannot use, StorageError when opening fails.
    // `connections` bounds a PostgreSQL pool (one per request served at once).
    static std::unique_ptr<Database> Open(std::string_view url, std::size_t connections = 16);
    static bool IsPostgres(std::string_view url);
    static std::filesystem::path SqlitePath(std::string_view url); // throws std::invalid_argument
};

} // namespace server

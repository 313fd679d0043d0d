#pragma once
// The schema's versions, applied in order and recorded in schema_migrations, so a database made
// by an older server is brought up to date at start and a newer one is refused.
#include "server/storage/Database.h"

namespace server {

class Migrations {
public:
    static int latestVersion();
    // Applies every missing version, each in its own transaction. Throws StorageError when the
    // database is newer than this program or a step fails.
    static void Apply(Database& database);
};

} // namespace server

/*
 * Keeps signed-out admin sessions by hash: Add prunes expired rows and inserts in one write
 * transaction, and Contains looks up the same hash without comparing expiry.
 */
#include "server/storage/AdminSignOutStore.h"

#include "server/support/Secrets.h"

namespace server {

void AdminSignOutStore::Add(std::string_view session, std::int64_t expiresAt, std::int64_t now) {
    database_.Write([&](SqlSession& sql) {
        sql.Execute("DELETE FROM admin_signouts WHERE expires_at <= $1", {now});
        // Signing out the same session twice keeps the first row's expiry.
        sql.Execute("INSERT INTO admin_signouts (nonce_hash, expires_at) VALUES ($1, $2) ON CONFLICT (nonce_hash) DO NOTHING",
                    {Secrets::Hash(session), expiresAt});
    });
}

bool AdminSignOutStore::Contains(std::string_view session) {
    return !database_.ReadOne("SELECT 1 FROM admin_signouts WHERE nonce_hash = $1", {Secrets::Hash(session)}).empty();
}

} // namespace server

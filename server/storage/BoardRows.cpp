/*
 * Builds a BoardRow from one answer row by position, so the offsets here must change together with
 * the order of BoardRows::columns.
 */
#include "server/storage/BoardRows.h"

#include "wire/JsonRecord.h"
#include "wire/UserSession.h"
#include "server/storage/PublicFields.h"

namespace server {

BoardRow BoardRows::Read(const SqlRow& row, std::size_t first) {
    BoardRow out;
    out.id = row.Int(first);
    out.username = row.Text(first + 1);
    out.socialId = row.Text(first + 2);
    out.balance = row.Int(first + 3);
    out.level = row.Int(first + 4);
    out.currentLoginAt = row.Int(first + 5);
    out.lastLoginAt = row.Int(first + 6);
    if (!row.IsNull(first + 7)) {
        out.publicFields = row.Text(first + 7);
    } else {
        // The CASE in `columns` fills first + 8 just when public_fields is NULL, so the session is
        // parsed for those rows alone.
        UserSession session;
        (void)wire::FromJsonOverwrite(row.Text(first + 8), session);
        out.publicFields = PublicFields::Of(session);
    }
    return out;
}

} // namespace server

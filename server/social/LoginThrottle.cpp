/*
 * Keeps one row per subject in login_failures and turns its failure count into a moment before
 * which the subject must wait. The caller builds subjects with the prefix functions, asks WaitFor
 * before it checks a password, and then reports the outcome through Failed or Succeeded. The
 * counts live in the database and not in the object, and times are whole seconds passed in by the
 * caller.
 */
#include "server/social/LoginThrottle.h"

#include "server/http/AddressKey.h"

#include <algorithm>

namespace server {

std::string LoginThrottle::Address(std::string_view address) { return "address:" + AddressKey::Of(address); }

std::string LoginThrottle::AdminAddress(std::string_view address) { return "admin:" + AddressKey::Of(address); }

std::int64_t LoginThrottle::PauseAfter(std::int64_t failures) {
    if (failures < freeFailures) return 0;
    std::int64_t pause = firstPause;
    // Doubles once for each failure past the fifth: 5 failures give 30 s, 6 give 60, 9 give 480,
    // and 10 give 960, which the cap cuts to 900. The loop ends at the cap, so a huge count cannot
    // overflow.
    for (std::int64_t i = freeFailures; i < failures && pause < longestPause; ++i) pause *= 2;
    return std::min(pause, longestPause);
}

std::int64_t LoginThrottle::WaitFor(std::initializer_list<std::string> subjects, std::int64_t now) {
    std::int64_t wait = 0;
    for (const std::string& subject : subjects) {
        const auto rows = database_.ReadOne("SELECT blocked_until FROM login_failures WHERE subject = $1", {subject});
        // A pause already over gives a negative difference, which the maximum with 0 drops.
        if (!rows.empty()) wait = std::max(wait, rows.front().Int(0) - now);
    }
    return wait;
}

void LoginThrottle::Failed(std::initializer_list<std::string> subjects, std::int64_t now) {
    database_.Write([&](SqlSession& sql) {
        // Runs before the counting, so a subject quiet for a day starts again at 1; a row still
        // paused is kept.
        sql.Execute("DELETE FROM login_failures WHERE last_at < $1 AND blocked_until < $2", {now - forgottenAfter, now});
        for (const std::string& subject : subjects) {
            // Counted in one statement, so failures at once on several servers are all counted.
            const auto rows = sql.Query("INSERT INTO login_failures (subject, failures, last_at, blocked_until) VALUES ($1, 1, $2, 0)"
                                        " ON CONFLICT (subject) DO UPDATE SET failures = login_failures.failures + 1, last_at = $2"
                                        " RETURNING failures",
                                        {subject, now});
            const std::int64_t pause = PauseAfter(rows.at(0).Int(0));
            if (pause > 0) sql.Execute("UPDATE login_failures SET blocked_until = $2 WHERE subject = $1", {subject, now + pause});
        }
    });
}

// Clears this one subject only; the others of the same login keep their counts.
void LoginThrottle::Succeeded(const std::string& subject) {
    if (database_.ReadOne("SELECT 1 FROM login_failures WHERE subject = $1", {subject}).empty()) return; // the usual case: no write
    database_.Write([&](SqlSession& sql) { sql.Execute("DELETE FROM login_failures WHERE subject = $1", {subject}); });
}

} // namespace server

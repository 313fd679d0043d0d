#include "server/storage/FeedbackStore.h"

#include <algorithm>

namespace server {

void FeedbackStore::AddPlayerMessage(std::int64_t account, const FeedbackPayload& message, std::int64_t now) {
    database_.Write([&](SqlSession& sql) {
        sql.Execute("INSERT INTO feedback (account_id, appid, name, message, location, language, messagetype, created_at)"
                    " VALUES ($1, $2, $3, $4, $5, $6, '1', $7)",
                    {account, message.appid, message.name, message.message, message.location, message.language, now});
    });
}

bool FeedbackStore::AddAdminAnswer(std::int64_t account, const std::string& message, std::int64_t now) {
    bool added = false;
    database_.Write([&](SqlSession& sql) {
        if (sql.Query("SELECT id FROM accounts WHERE id = $1", {account}).empty()) return;
        sql.Execute("INSERT INTO feedback (account_id, appid, name, message, location, language, messagetype, created_at)"
                    " VALUES ($1, '1', 'Admin', $2, '', '', '2', $3)",
                    {account, message, now});
        added = true;
    });
    return added;
}

std::vector<FeedbackPayload> FeedbackStore::Thread(std::int64_t account, int limit) {
    std::vector<FeedbackPayload> thread;
    database_.Read([&](SqlSession& sql) {
        const auto rows = sql.Query("SELECT appid, name, message, location, language, messagetype FROM feedback"
                                    " WHERE account_id = $1 ORDER BY id DESC LIMIT $2",
                                    {account, std::int64_t{limit}});
        for (const SqlRow& row : rows) {
            FeedbackPayload message;
            message.appid = row.Text(0);
            message.userid = std::to_string(account);
            message.name = row.Text(1);
            message.message = row.Text(2);
            message.location = row.Text(3);
            message.language = row.Text(4);
            message.messagetype = row.Text(5);
            thread.push_back(std::move(message));
        }
    });
    std::reverse(thread.begin(), thread.end());
    return thread;
}

std::vector<FeedbackStore::ThreadSummary> FeedbackStore::LatestThreads(int limit, std::int64_t skip) {
    std::vector<ThreadSummary> threads;
    database_.Read([&](SqlSession& sql) {
        const auto rows = sql.Query("SELECT f.account_id, a.username, f.message, f.messagetype, f.created_at"
                                    " FROM feedback f JOIN accounts a ON a.id = f.account_id"
                                    " WHERE f.id IN (SELECT MAX(id) FROM feedback GROUP BY account_id)"
                                    " ORDER BY f.id DESC LIMIT $1 OFFSET $2",
                                    {std::int64_t{limit}, skip});
        for (const SqlRow& row : rows)
            threads.push_back({row.Int(0), row.Text(1), row.Text(2), row.Text(3), row.Int(4)});
    });
    return threads;
}

std::vector<FeedbackStore::Entry> FeedbackStore::Conversation(std::int64_t account, int limit) {
    std::vector<Entry> entries;
    database_.Read([&](SqlSession& sql) {
        const auto rows = sql.Query("SELECT name, message, messagetype, created_at FROM feedback"
                                    " WHERE account_id = $1 ORDER BY id DESC LIMIT $2",
                                    {account, std::int64_t{limit}});
        for (const SqlRow& row : rows) entries.push_back({row.Text(0), row.Text(1), row.Text(2), row.Int(3)});
    });
    std::reverse(entries.begin(), entries.end());
    return entries;
}

} // namespace server

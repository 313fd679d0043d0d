#pragma once
// Each account's feedback thread: its own messages and the administrators' answers.
#include "wire/FeedbackPayload.h"
#include "server/storage/Database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace server {

class FeedbackStore {
public:
    // One thread as the admin page lists it: whose it is and its newest message.
    struct ThreadSummary {
        std::int64_t account = 0;
        std::string username;          // the account's current name
        std::string message;
        std::string messagetype;       // "1" the player's, "2" an answer
        std::int64_t at = 0;           // Unix seconds
    };
    struct Entry {
        std::string name;
        std::string message;
        std::string messagetype;
        std::int64_t at = 0;
    };
    explicit FeedbackStore(Database& database) : database_(database) {}

    // A player's message (stored with messagetype "1" whatever the body said).
    void AddPlayerMessage(std::int64_t account, const FeedbackPayload& message, std::int64_t now);
    // An administrator's answer (messagetype "2"); false when the account does not exist.
    bool AddAdminAnswer(std::int64_t account, const std::string& message, std::int64_t now);
    // The newest `limit` messages of the thread, oldest first.
    std::vector<FeedbackPayload> Thread(std::int64_t account, int limit);
    // The threads whose newest message is newest first, at most `limit` after the first `skip`.
    std::vector<ThreadSummary> LatestThreads(int limit, std::int64_t skip = 0);
    // The newest `limit` messages of the thread with their times, oldest first.
    std::vector<Entry> Conversation(std::int64_t account, int limit);

private:
    Database& database_;
};

} // namespace server

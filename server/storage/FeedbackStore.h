#pragma once
// Each account's feedback thread: its own messages and the administrators' answers.
#include "online/wire/FeedbackPayload.h"
#include "server/storage/Database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace server {

class FeedbackStore {
public:
    explicit FeedbackStore(Database& database) : database_(database) {}

    // A player's message (stored with messagetype "1" whatever the body said).
    void AddPlayerMessage(std::int64_t account, const FeedbackPayload& message, std::int64_t now);
    // An administrator's answer (messagetype "2"); false when the account does not exist.
    bool AddAdminAnswer(std::int64_t account, const std::string& message, std::int64_t now);
    // The newest `limit` messages of the thread, oldest first.
    std::vector<FeedbackPayload> Thread(std::int64_t account, int limit);

private:
    Database& database_;
};

} // namespace server

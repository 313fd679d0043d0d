#pragma once
// The admin page's HTML, rendered on the server: plain markup, one small style sheet, no
// script. Every text from the database or the request is escaped here.
#include "server/storage/AccountRow.h"
#include "server/storage/AccountStore.h"
#include "server/storage/FeedbackStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace server {

class AdminPages {
public:
    static constexpr std::size_t maxAnswerLength = 200; // characters
    static const std::string styleSheet;

    // `formToken` is the session's token for the forms a page holds; "" for a request that
    // presented the admin token itself (it needs none, and has no session to sign out of).
    static std::string SignIn(std::string_view next, std::string_view notice);
    static std::string Off();
    // A page of a list: its number from 1, and whether a later one has more.
    struct Paging {
        std::int64_t page = 1;
        bool more = false;
    };

    static std::string Threads(const std::vector<FeedbackStore::ThreadSummary>& threads, Paging paging, std::string_view formToken);
    static std::string Thread(const AccountRow& player, const std::vector<FeedbackStore::Entry>& entries, bool olderHidden,
                              std::string_view formToken, std::string_view error, std::string_view draft);
    static std::string Players(std::string_view query, const std::vector<AccountRow>& players, Paging paging, std::string_view formToken);
    // The devices holding a secret of the account, each with a form that revokes it.
    static std::string Devices(const AccountRow& player, const std::vector<AccountStore::Device>& devices, std::string_view formToken);
    static std::string Notice(std::string_view title, std::string_view text, std::string_view formToken);

    // "2024-03-06 12:00 UTC"; "never" for 0.
    static std::string Time(std::int64_t unixSeconds);
};

} // namespace server

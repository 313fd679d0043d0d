#pragma once
// The stand-in social network's accounts, access tokens, friendships and shared links.
#include "wire/SocialShareRequest.h"
#include "server/storage/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

class SocialStore {
public:
    struct Account {
        std::int64_t row = 0;
        std::string socialId;          // the public numeric id, as text
        std::string name;
        std::string passwordHash;
    };

    explicit SocialStore(Database& database) : database_(database) {}

    static std::string NameKey(std::string_view name); // names are unique by NameRules::Key

    std::optional<Account> FindByName(std::string_view name);
    std::optional<Account> FindBySocialId(std::string_view socialId);
    // Throws StorageConflict when the name was taken meanwhile.
    Account Create(const std::string& name, const std::string& passwordHash, std::int64_t now);

    std::string IssueToken(std::int64_t row, std::int64_t now, std::int64_t expiresAt);
    std::optional<Account> AccountOfToken(std::string_view token, std::int64_t now); // unexpired only
    bool RevokeToken(std::string_view token);

    // Everyone else (every account is a friend of every other), or only explicit friendships.
    std::vector<Account> Friends(std::int64_t row, bool everyone, int limit);
    bool Befriend(std::int64_t a, std::int64_t b, std::int64_t now); // false when already friends
    std::string RecordShare(std::int64_t row, const SocialShareRequest& share, std::int64_t now);

private:
    Database& database_;
};

} // namespace server

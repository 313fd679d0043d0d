#pragma once
// The stand-in social network's rules: logins that create accounts, tokens, friendships.
#include "wire/SocialLoginAnswer.h"
#include "server/service/ServiceContext.h"

#include <optional>
#include <string>

namespace server {

class SocialNetwork {
public:
    static constexpr std::int64_t tokenLifetime = 60 * 24 * 3600; // seconds
    static constexpr int friendsPage = 100;

    explicit SocialNetwork(ServiceContext& context) : context_(context) {}

    // A new name creates the account; an existing one needs its password. nullopt for a wrong
    // password (nothing is created; the failure counts against the name and `address`).
    // Throws HttpError 400 for an unusable name or password, TryLater 429 while the name or
    // the address is paused after failures, TryLater 503 when too many hash at once.
    std::optional<SocialLoginAnswer> Login(const std::string& name, const std::string& password, const std::string& address);
    std::optional<SocialLoginAnswer> Refresh(const std::string& token); // the old token stops working
    // Makes the two accounts (by name, or by social id) friends; throws std::invalid_argument
    // when either is unknown or both are the same. False when they were friends already.
    bool Befriend(const std::string& a, const std::string& b);

private:
    SocialLoginAnswer Issue(const SocialStore::Account& account);
    std::optional<SocialStore::Account> Resolve(const std::string& nameOrId);

    ServiceContext& context_;
};

} // namespace server

/*
 * Applies the rules for accounts, tokens and friendships on top of the social store. Login and
 * Refresh both end in Issue, which stores a new token and builds the answer. Bad input is thrown
 * as HttpError or std::invalid_argument, while a wrong password or a dead token comes back as
 * nullopt for the caller to turn into an answer.
 */
#include "server/social/SocialNetwork.h"

#include "server/http/HttpError.h"
#include "server/social/PasswordHash.h"
#include "server/storage/StorageError.h"
#include "server/support/TextRules.h"

#include <stdexcept>

namespace server {
namespace {

constexpr std::size_t maxPasswordBytes = 256;

// The length is counted in characters, not bytes. The cast matters where char is signed: bytes of
// 0x80 and above would be negative and count as control characters. front() and back() rely on the
// empty name having been refused first.
void CheckName(const std::string& name) {
    const std::size_t length = TextRules::CharacterCount(name);
    if (length == 0 || length > TextRules::maxNameLength)
        throw HttpError(400, "a name has 1 to " + std::to_string(TextRules::maxNameLength) + " characters");
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) throw HttpError(400, "a name has no control characters");
    if (name.front() == ' ' || name.back() == ' ') throw HttpError(400, "a name neither starts nor ends with a space");
}

} // namespace

SocialLoginAnswer SocialNetwork::Issue(const SocialStore::Account& account) {
    const std::int64_t now = context_.now();
    return {context_.social.IssueToken(account.row, now, now + tokenLifetime), account.socialId, account.name, tokenLifetime};
}

std::optional<SocialLoginAnswer> SocialNetwork::Login(const std::string& name, const std::string& password) {
    CheckName(name);
    if (password.empty() || password.size() > maxPasswordBytes)
        throw HttpError(400, "a password has 1 to " + std::to_string(maxPasswordBytes) + " bytes");
    auto account = context_.social.FindByName(name);
    if (!account) {
        try {
            // No password check follows a creation, as the hash was just made from this very
            // password.
            account = context_.social.Create(name, PasswordHash::Make(password, context_.passwordCost), context_.now());
            return Issue(*account);
        } catch (const StorageConflict&) {
            account = context_.social.FindByName(name); // created meanwhile: a login like any other
            // Still no such name means the conflict had another cause, so it goes on to the
            // caller.
            if (!account) throw;
        }
    }
    if (!PasswordHash::Verify(password, account->passwordHash)) return std::nullopt;
    return Issue(*account);
}

std::optional<SocialLoginAnswer> SocialNetwork::Refresh(const std::string& token) {
    const auto account = context_.social.AccountOfToken(token, context_.now());
    // The old token is revoked before a new one is issued, and a revoke that reports false yields
    // nothing.
    if (!account || !context_.social.RevokeToken(token)) return std::nullopt;
    return Issue(*account);
}

std::optional<SocialStore::Account> SocialNetwork::Resolve(const std::string& nameOrId) {
    // Names win over ids: if one account is named "123" and another has the id 123, "123" means
    // the first.
    if (auto byName = context_.social.FindByName(nameOrId)) return byName;
    return context_.social.FindBySocialId(nameOrId);
}

bool SocialNetwork::Befriend(const std::string& a, const std::string& b) {
    const auto first = Resolve(a);
    if (!first) throw std::invalid_argument("no social account named " + a);
    const auto second = Resolve(b);
    if (!second) throw std::invalid_argument("no social account named " + b);
    // Compares rows, not the texts, so one account given once by name and once by id is caught
    // too.
    if (first->row == second->row) throw std::invalid_argument("an account cannot befriend itself");
    return context_.social.Befriend(first->row, second->row, context_.now());
}

} // namespace server

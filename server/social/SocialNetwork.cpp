/*
 * Decides who may log in and hands out tokens, using the stores, throttle and password gate of the
 * shared context. Login checks the input, then the pauses, and only then hashes; it either creates
 * the account or verifies the stored hash, and both ways end in Issue. Refresh swaps one token for
 * another, and Befriend resolves both accounts before it links them.
 */
#include "server/social/SocialNetwork.h"

#include "server/http/HttpError.h"
#include "server/social/PasswordHash.h"
#include "server/social/TryLater.h"
#include "server/storage/StorageError.h"
#include "server/support/NameRules.h"
#include "server/support/TextRules.h"

#include <stdexcept>

namespace server {
namespace {

constexpr std::size_t maxPasswordBytes = 256;

void CheckName(const std::string& name) {
    const std::size_t length = TextRules::CharacterCount(name);
    if (length == 0 || length > TextRules::maxNameLength)
        throw HttpError(400, "a name has 1 to " + std::to_string(TextRules::maxNameLength) + " characters");
    // The cast matters where char is signed: bytes of a multi-byte UTF-8 character would be
    // negative there and count as control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) throw HttpError(400, "a name has no control characters");
    if (name.front() == ' ' || name.back() == ' ') throw HttpError(400, "a name neither starts nor ends with a space");
    if (const std::string refusal = NameRules::Refusal(name); !refusal.empty()) throw HttpError(400, refusal);
}

// A place to hash a password in; 503 when too many hash at once already.
PasswordGate::Slot HashingPlace(PasswordGate& gate) {
    auto slot = gate.Enter();
    if (!slot) throw TryLater(503, "too many logins at once; try again in a moment", 1);
    return std::move(*slot);
}

} // namespace

SocialLoginAnswer SocialNetwork::Issue(const SocialStore::Account& account) {
    const std::int64_t now = context_.now();
    return {context_.social.IssueToken(account.row, now, now + tokenLifetime), account.socialId, account.name, tokenLifetime};
}

std::optional<SocialLoginAnswer> SocialNetwork::Login(const std::string& name, const std::string& password, const std::string& address) {
    CheckName(name);
    if (password.empty() || password.size() > maxPasswordBytes)
        throw HttpError(400, "a password has 1 to " + std::to_string(maxPasswordBytes) + " bytes");
    const std::string nameSubject = LoginThrottle::Name(SocialStore::NameKey(name));
    const std::string addressSubject = LoginThrottle::Address(address);
    // Asked before any hashing, so a paused caller takes no place in the password gate. The longer
    // of the two pauses counts.
    if (const std::int64_t wait = context_.logins.WaitFor({nameSubject, addressSubject}, context_.now()); wait > 0)
        throw TryLater(429, "too many failed logins for this name or from this address; try again in " + std::to_string(wait) + " s", wait);

    auto account = context_.social.FindByName(name);
    if (!account) {
        try {
            std::string hash;
            {
                // The inner block gives the place back before the database work, so others need
                // not wait for that too.
                const auto place = HashingPlace(context_.passwordGate);
                hash = PasswordHash::Make(password, context_.passwordCost);
            }
            account = context_.social.Create(name, hash, context_.now());
            return Issue(*account);
        } catch (const StorageConflict&) {
            // Two first logins with one name can both find no account; the one whose insert
            // conflicts goes on to check its password against the account just made.
            account = context_.social.FindByName(name); // created meanwhile: a login like any other
            if (!account) throw;
        }
    }
    bool right = false;
    {
        const auto place = HashingPlace(context_.passwordGate);
        right = PasswordHash::Verify(password, account->passwordHash);
    }
    if (!right) {
        // The clock is read again, since queueing and hashing may have taken seconds.
        context_.logins.Failed({nameSubject, addressSubject}, context_.now());
        return std::nullopt;
    }
    // The address keeps its failures: one good login does not wipe out the wrong guesses made from
    // there at other names.
    context_.logins.Succeeded(nameSubject);
    return Issue(*account);
}

std::optional<SocialLoginAnswer> SocialNetwork::Refresh(const std::string& token) {
    const auto account = context_.social.AccountOfToken(token, context_.now());
    // The new token is issued only after the old one was revoked successfully.
    if (!account || !context_.social.RevokeToken(token)) return std::nullopt;
    return Issue(*account);
}

std::optional<SocialStore::Account> SocialNetwork::Resolve(const std::string& nameOrId) {
    // A name wins over a social id when the text could be either.
    if (auto byName = context_.social.FindByName(nameOrId)) return byName;
    return context_.social.FindBySocialId(nameOrId);
}

bool SocialNetwork::Befriend(const std::string& a, const std::string& b) {
    const auto first = Resolve(a);
    if (!first) throw std::invalid_argument("no social account named " + a);
    const auto second = Resolve(b);
    if (!second) throw std::invalid_argument("no social account named " + b);
    // Compares rows and not the texts, so the name and the social id of one account count as the
    // same.
    if (first->row == second->row) throw std::invalid_argument("an account cannot befriend itself");
    return context_.social.Befriend(first->row, second->row, context_.now());
}

} // namespace server

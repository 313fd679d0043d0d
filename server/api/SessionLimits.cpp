/*
 * Checks a session's texts against a table that pairs each member's wire name with a pointer to
 * its field and a kind of limit. Check walks the table and has Fault judge each text; an empty
 * answer means the limit is kept, and anything else becomes the end of a 400 message. Members
 * gives out the same table, so other code can go through the fields without a list of its own.
 */
#include "server/api/SessionLimits.h"

#include "server/http/HttpError.h"
#include "server/support/TextRules.h"

#include <algorithm>
#include <array>

namespace server {
namespace {

using S = UserSession;
using K = SessionLimits::Kind;

// The order decides which member is named when several break their limits. The size must match the
// rows: one row too many does not compile, but one too few leaves an entry with a null name and a
// null field pointer, which Check would then follow. A new member of UserSession needs a row here
// to be checked at all.
constexpr std::array<SessionLimits::Member, 47> members{{
    {"username", &S::username, K::Name},
    {"userstats", &S::userstats, K::Stats},
    {"email", &S::email, K::Email},
    {"balance", &S::balance, K::Decimal},
    {"appid", &S::appid, K::Decimal},
    {"gameplayedOffline", &S::gameplayedOffline, K::Decimal},
    {"wins", &S::wins, K::Decimal},
    {"losecount", &S::losecount, K::Decimal},
    {"ddnq", &S::ddnq, K::Decimal},
    {"foldcount", &S::foldcount, K::Decimal},
    {"bonusplay", &S::bonusplay, K::Decimal},
    {"bonusfold", &S::bonusfold, K::Decimal},
    {"login_count", &S::login_count, K::Decimal},
    {"gameplayedonline", &S::gameplayedonline, K::Decimal},
    {"gameplayedpractice", &S::gameplayedpractice, K::Decimal},
    {"level", &S::level, K::Decimal},
    {"userid", &S::userid, K::SocialId},
    {"platform", &S::platform, K::Short},
    {"avatar_id", &S::avatar_id, K::Decimal},
    {"_rewardprevious", &S::_rewardprevious, K::Record},
    {"_rewardsatus", &S::_rewardsatus, K::Record},
    {"_rewarddata", &S::_rewarddata, K::Record},
    {"multibalance", &S::multibalance, K::Decimal},
    {"_dailybettask1", &S::_dailybettask1, K::Decimal},
    {"_dailywintask1", &S::_dailywintask1, K::Decimal},
    {"_dailyroundtask2", &S::_dailyroundtask2, K::Short},
    {"_dailybetspottask3", &S::_dailybetspottask3, K::Short},
    {"_dailybetunlocktask4", &S::_dailybetunlocktask4, K::Short},
    {"_task1completed", &S::_task1completed, K::Short},
    {"_task2completed", &S::_task2completed, K::Short},
    {"_task3completed", &S::_task3completed, K::Short},
    {"_task4completed", &S::_task4completed, K::Short},
    {"_collectedtask1", &S::_collectedtask1, K::Short},
    {"_collectedtask2", &S::_collectedtask2, K::Short},
    {"_collectedtask3", &S::_collectedtask3, K::Short},
    {"_collectedtask4", &S::_collectedtask4, K::Short},
    {"_language", &S::_language, K::Decimal},
    {"_activetask1", &S::_activetask1, K::Decimal},
    {"_activetask2", &S::_activetask2, K::Decimal},
    {"_activetask3", &S::_activetask3, K::Decimal},
    {"_activetask4", &S::_activetask4, K::Decimal},
    {"_previoustask4number", &S::_previoustask4number, K::Decimal},
    {"_dailytaskreward1", &S::_dailytaskreward1, K::Decimal},
    {"_dailytaskreward2", &S::_dailytaskreward2, K::Decimal},
    {"_dailytaskreward3", &S::_dailytaskreward3, K::Decimal},
    {"_dailytaskreward4", &S::_dailytaskreward4, K::Decimal},
    {"_previoustask4complete", &S::_previoustask4complete, K::Short},
}};

// Wants at least one digit after an optional minus: "-12" and "007" pass, while "", "-", "+5" and
// "1.5" fail.
bool IsDecimal(const std::string& text) {
    const std::size_t digitsFrom = !text.empty() && text.front() == '-' ? 1 : 0;
    return text.size() > digitsFrom &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digitsFrom), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Why the text breaks its member's limit; "" when it keeps it.
std::string Fault(const std::string& text, K kind) {
    // Both helpers return the second half of a sentence that Check begins with the member's name,
    // as in "email" has at most 254 characters.
    const auto characters = [&](std::size_t most) {
        return TextRules::CharacterCount(text) > most ? "has at most " + std::to_string(most) + " characters" : std::string();
    };
    // Records and statistics are measured by their stored size in bytes, the other kinds that use
    // a helper by characters.
    const auto bytes = [&](std::size_t most) {
        return text.size() > most ? "has at most " + std::to_string(most) + " bytes" : std::string();
    };
    switch (kind) {
    case K::Name: return characters(TextRules::maxNameLength);
    case K::Decimal:
        // The empty text is let through first because IsDecimal refuses it. A minus sign counts
        // towards the length.
        if (text.empty() || (text.size() <= TextRules::maxShortLength && IsDecimal(text))) return {};
        return "is a decimal integer of at most " + std::to_string(TextRules::maxShortLength) + " characters";
    case K::Short: return characters(TextRules::maxShortLength);
    case K::Email: return characters(SessionLimits::maxEmailLength);
    case K::SocialId: return characters(TextRules::maxSocialIdLength);
    case K::Record: return bytes(TextRules::maxRecordLength);
    case K::Stats: return bytes(SessionLimits::maxStatsLength);
    }
    // Reached only by a kind without a case above, whose text would then pass unchecked, so a new
    // Kind needs its own case.
    return {};
}

} // namespace

// The span points at a constant table that lives as long as the program, so it can be kept.
std::span<const SessionLimits::Member> SessionLimits::Members() { return members; }

// Stops at the first fault, so one answer names one member even if several are too long. The
// session is only read, never shortened to fit.
void SessionLimits::Check(const UserSession& session) {
    for (const Member& member : members)
        if (const std::string fault = Fault(session.*member.field, member.kind); !fault.empty())
            throw HttpError(400, "\"" + std::string(member.name) + "\" " + fault);
}

} // namespace server

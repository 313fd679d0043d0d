/*
 * Copies a stored account into the two records the wire knows. SharedMembers fills what both have
 * in common, then Owned adds the private members and the secret, and Public adds the play counts.
 * A new member belongs in SharedMembers only if everyone may see it.
 */
#include "server/api/PlayerRecords.h"

#include "server/support/IsoTime.h"

namespace server {
namespace {

// "0" stands for no linked social id on the wire; BoardJson writes the same.
std::string SocialIdText(const AccountRow& account) { return account.socialId.empty() ? "0" : account.socialId; }

// The members both copies carry, filled alike.
template <class Payload>
Payload SharedMembers(const AccountRow& account) {
    // Works for both payload types because they name these members alike; a type lacking one would
    // not compile.
    const UserSession& s = account.session;
    Payload p;
    p.appid = s.appid;
    // Balance and level come from the account's own numbers, not from the session's texts, and
    // become decimal text here.
    p.balance = std::to_string(account.balance);
    p.userstats = s.userstats;
    p.current_login_at = IsoTime::Utc(account.currentLoginAt);
    p.gameplayedOffline = s.gameplayedOffline;
    p.avatar_id = s.avatar_id;
    p.gameplayedpractice = s.gameplayedpractice;
    p.gameplayedonline = s.gameplayedonline;
    p.id = account.id;
    p.last_login_at = IsoTime::Utc(account.lastLoginAt);
    p.level = std::to_string(account.level);
    p.login_count = s.login_count;
    p.platform = s.platform;
    // The linked id of the account is shown, not the "userid" the client sent in its session.
    p.userid = SocialIdText(account);
    p.username = account.username;
    p.wins = s.wins;
    return p;
}

} // namespace

// The secret is a parameter of its own, so the caller has to supply it, as registering and
// restoring do.
RegisterUserPayload PlayerRecords::Owned(const AccountRow& account, const std::string& secret) {
    const UserSession& s = account.session;
    RegisterUserPayload p = SharedMembers<RegisterUserPayload>(account);
    p.email = s.email;
    // The owner's record has this count under two spellings; SharedMembers filled the other from
    // the same value.
    p.gameplayedoffline = s.gameplayedOffline;
    p._rewardprevious = s._rewardprevious;
    p._rewardsatus = s._rewardsatus;
    p._rewarddata = s._rewarddata;
    p._dailybettask1 = s._dailybettask1;
    p._dailywintask1 = s._dailywintask1;
    p._dailyroundtask2 = s._dailyroundtask2;
    p._dailybetspottask3 = s._dailybetspottask3;
    p._dailybetunlocktask4 = s._dailybetunlocktask4;
    p._task1completed = s._task1completed;
    p._task2completed = s._task2completed;
    p._task3completed = s._task3completed;
    p._task4completed = s._task4completed;
    p._collectedtask1 = s._collectedtask1;
    p._collectedtask2 = s._collectedtask2;
    p._collectedtask3 = s._collectedtask3;
    p._collectedtask4 = s._collectedtask4;
    p._language = s._language;
    p._activetask1 = s._activetask1;
    p._activetask2 = s._activetask2;
    p._activetask3 = s._activetask3;
    p._activetask4 = s._activetask4;
    p._previoustask4number = s._previoustask4number;
    p._dailytaskreward1 = s._dailytaskreward1;
    p._dailytaskreward2 = s._dailytaskreward2;
    p._dailytaskreward3 = s._dailytaskreward3;
    p._dailytaskreward4 = s._dailytaskreward4;
    p._previoustask4complete = s._previoustask4complete;
    p.secret = secret;
    return p;
}

// BoardJson::AppendRow writes these same members by hand for the weekly board, so a change here
// must be made there too.
DashboardPayload PlayerRecords::Public(const AccountRow& account) {
    const UserSession& s = account.session;
    DashboardPayload p = SharedMembers<DashboardPayload>(account); // its e-mail stays ""
    p.losecount = s.losecount;
    p.ddnq = s.ddnq;
    p.foldcount = s.foldcount;
    p.bonusplay = s.bonusplay;
    p.bonusfold = s.bonusfold;
    p.multibalance = s.multibalance;
    return p;
}

} // namespace server

/*
 * Converts the class-wide player record to and from the fields the web service uses. Session()
 * formats the current values and changes nothing. Restore() goes the other way through a Restorer:
 * a chain of calls checks the fields and queues their writes, and commit() at the end runs the
 * queue or refuses. The two directions do not cover the same fields: the name, email, avatar and
 * the win, loss and fold counters are sent but not restored, so a field that should travel both
 * ways needs a line in each.
 */
#include "profile/PlayerWireForm.h"

#include "platform/engine/Log.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "profile/StoredText.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using LP = LocalPlayer;

std::string number(std::int64_t value) { return StoredText::FormatInt64(value); }
std::string flag(bool value) { return StoredText::FormatBool(value); }

// Every value is read first and only queued; the record changes in commit, all at once, and only
// when every value read. The first value that does not read ends the chain.
class Restorer {
public:
    bool ok() const { return ok_; }

    // Runs the queued writes in the order the chain added them. After a failure the writes queued
    // before it are dropped unrun, which keeps a half-read payload out of the record.
    bool commit() {
        if (!ok_) return false;
        for (const auto& write : writes_) write();
        return true;
    }

    // Takes a setter instead of a reference, so the target keeps its own type and assignment rule
    // and the caller can adjust the value first, as the level does.
    template <class Set>
    Restorer& int64(std::string_view key, const std::string& text, Set set) {
        if (!ok_) return *this;
        if (const auto value = StoredText::ParseInt64(text)) writes_.push_back([set, v = *value] { set(v); });
        else fail(key);
        return *this;
    }
    Restorer& int32(std::string_view key, const std::string& text, int& target) {
        if (!ok_) return *this;
        const auto value = StoredText::ParseInt64(text);
        // The range is tested on the 64-bit value before the cast: 3000000000 fails the restore
        // instead of wrapping to a negative number.
        if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) fail(key);
        else writes_.push_back([&target, v = static_cast<int>(*value)] { target = v; });
        return *this;
    }
    Restorer& boolean(std::string_view key, const std::string& text, bool& target) {
        if (!ok_) return *this;
        if (const auto value = StoredText::ParseBool(text)) writes_.push_back([&target, v = *value] { target = v; });
        else fail(key);
        return *this;
    }
    // The server id with the secret that proves it: written together or not at all, so the record
    // never holds one account's id with another's secret.
    Restorer& identity(std::int64_t id, const std::string& secret) {
        if (!ok_) return *this;
        // Ids of 0 and below are refused. When both halves are unusable the log names "id".
        if (id <= 0 || secret.empty()) {
            fail(id <= 0 ? "id" : "secret");
            return *this;
        }
        // One closure writes both, so no queue entry can hold just one half.
        writes_.push_back([id, secret] {
            LP::serverID = std::to_string(id);
            LP::accountSecret = secret;
        });
        return *this;
    }
    // Cannot fail by itself: the text is not parsed here, so whoever reads it later has to cope
    // with what it holds.
    Restorer& textAsIs(const std::string& text, std::string& target) {
        if (ok_) writes_.push_back([&target, text] { target = text; });
        return *this;
    }

private:
    void fail(std::string_view key) {
        if (ok_) engine::Log::Warning("restore stopped: \"" + std::string(key) + "\" does not read");
        ok_ = false;
    }
    bool ok_ = true;
    // Some closures hold references to their targets, which works because the LocalPlayer fields
    // are static and outlive the Restorer.
    std::vector<std::function<void()>> writes_;
};

} // namespace

UserSession PlayerWireForm::Session() {
    UserSession s;
    s.username = LP::name;
    s.userstats = LP::PlayerStats;
    s.email = LP::emailID;
    s.balance = number(LP::balance);
    s.gameplayedOffline = number(LP::GamePlayedOffline);
    s.wins = number(LP::WinsCount);
    s.losecount = number(LP::LoseCount);
    s.ddnq = number(LP::DDNQCount);
    s.foldcount = number(LP::FoldCount);
    s.bonusplay = number(LP::BonusPlayCount);
    s.bonusfold = number(LP::BonusFoldCount);
    s.login_count = number(LP::LoginCount);
    s.level = number(LP::level);
    // The service gets "0" rather than empty text when no id is stored. Restore does not read this
    // field back, so that "0" does not enter facebookID there.
    s.userid = LP::facebookID.empty() ? "0" : std::string(LP::facebookID);
    s.platform = GameVar::platform;
    s.avatar_id = number(LP::AvatarIndex);
    s._rewardprevious = LP::RewardDataPevious;
    s._rewardsatus = LP::RewardDataStatus;
    s._rewarddata = LP::RewardData;
    // The names differ on the two sides: TournmentWinAmount travels as multibalance, and Restore
    // does not bring it back.
    s.multibalance = number(LP::TournmentWinAmount);
    s._dailybettask1 = number(LP::Dailybetamount);
    s._dailywintask1 = number(LP::Dailywinamount);
    s._dailyroundtask2 = flag(LP::DailyRoundtask);
    s._dailybetspottask3 = flag(LP::Dailybetspotvalue);
    s._dailybetunlocktask4 = flag(LP::Dailyunlocktask);
    s._task1completed = flag(LP::Task1Completed);
    s._task2completed = flag(LP::Task2Completed);
    s._task3completed = flag(LP::Task3Completed);
    s._task4completed = flag(LP::Task4Completed);
    s._collectedtask1 = flag(LP::CollectedTask1);
    s._collectedtask2 = flag(LP::CollectedTask2);
    s._collectedtask3 = flag(LP::CollectedTask3);
    s._collectedtask4 = flag(LP::CollectedTask4);
    s._language = number(LP::Languageindex);
    s._activetask1 = number(LP::Activetask1);
    s._activetask2 = number(LP::Activetask2);
    s._activetask3 = number(LP::Activetask3);
    s._activetask4 = number(LP::Activetask4);
    s._previoustask4number = number(LP::PreviousTask4Number);
    s._dailytaskreward1 = number(LP::DailyTaskReward1Value);
    s._dailytaskreward2 = number(LP::DailyTaskReward2Value);
    s._dailytaskreward3 = number(LP::DailyTaskReward3Value);
    s._dailytaskreward4 = number(LP::DailyTaskReward4Value);
    s._previoustask4complete = flag(LP::PreviousTask4Complete);
    return s;
}

// The keys passed along serve only the log line, so key, payload member and target have to be kept
// matched by hand in every call of the chain.
bool PlayerWireForm::Restore(const RegisterUserPayload& p) {
    Restorer r;
    r.int64("balance", p.balance, [](std::int64_t v) { LP::balance = v; })
        .int64("level", p.level, [](std::int64_t v) {
            // A level beyond the int range is capped, not refused: 3000000000 becomes 2147483647.
            // The int32() fields would fail the whole restore on the same number.
            if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
            LP::level = v;
        })
        .identity(p.id, p.secret)
        .int32("_activetask1", p._activetask1, LP::Activetask1)
        .int32("_activetask2", p._activetask2, LP::Activetask2)
        .int32("_activetask3", p._activetask3, LP::Activetask3)
        .int32("_activetask4", p._activetask4, LP::Activetask4)
        .boolean("_collectedtask1", p._collectedtask1, LP::CollectedTask1)
        .boolean("_collectedtask2", p._collectedtask2, LP::CollectedTask2)
        .boolean("_collectedtask3", p._collectedtask3, LP::CollectedTask3)
        .boolean("_collectedtask4", p._collectedtask4, LP::CollectedTask4)
        .boolean("_task1completed", p._task1completed, LP::Task1Completed)
        .boolean("_task2completed", p._task2completed, LP::Task2Completed)
        .boolean("_task3completed", p._task3completed, LP::Task3Completed)
        .boolean("_task4completed", p._task4completed, LP::Task4Completed)
        .int64("_dailytaskreward1", p._dailytaskreward1, [](std::int64_t v) { LP::DailyTaskReward1Value = v; })
        .int64("_dailytaskreward2", p._dailytaskreward2, [](std::int64_t v) { LP::DailyTaskReward2Value = v; })
        .int64("_dailytaskreward3", p._dailytaskreward3, [](std::int64_t v) { LP::DailyTaskReward3Value = v; })
        .int64("_dailytaskreward4", p._dailytaskreward4, [](std::int64_t v) { LP::DailyTaskReward4Value = v; })
        .int64("_dailybettask1", p._dailybettask1, [](std::int64_t v) { LP::Dailybetamount = v; })
        .int64("_dailywintask1", p._dailywintask1, [](std::int64_t v) { LP::Dailywinamount = v; })
        .boolean("_dailybetunlocktask4", p._dailybetunlocktask4, LP::Dailyunlocktask)
        .boolean("_dailyroundtask2", p._dailyroundtask2, LP::DailyRoundtask)
        .boolean("_dailybetspottask3", p._dailybetspottask3, LP::Dailybetspotvalue)
        .boolean("_previoustask4complete", p._previoustask4complete, LP::PreviousTask4Complete)
        .int32("_previoustask4number", p._previoustask4number, LP::PreviousTask4Number)
        .int32("_language", p._language, LP::Languageindex)
        .textAsIs(p._rewarddata, LP::RewardData)
        .textAsIs(p._rewardprevious, LP::RewardDataPevious)
        .textAsIs(p._rewardsatus, LP::RewardDataStatus)
        .textAsIs(p.userstats, LP::PlayerStats);
    // Nothing has been written up to here; without this call the whole chain would be discarded.
    return r.commit();
}

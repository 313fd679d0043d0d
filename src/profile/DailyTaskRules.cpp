/*
 * Holds the daily-task rules as functions that keep no state of their own: what they need comes in
 * as arguments, and progress is written into the task passed in. A task is made by MakeTask, moved
 * by ApplyRound after a round and turned Complete by MarkIfDone, which has to run after the move
 * to see the new progress. The table task carries its goal only inside its name, so MakeTask's
 * wording and TableAmount's parsing must change together. The day functions work in local time.
 */
#include "profile/DailyTaskRules.h"

#include "platform/LocalDateTime.h"
#include "profile/ChipCredit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

namespace {

std::string replaced(std::string_view templ, const std::string& with) {
    std::string name(templ);
    // Fills the first blank only; a template without one comes back unchanged.
    if (const auto at = name.find("---"); at != std::string::npos) name.replace(at, 3, with);
    return name;
}

std::int64_t saturatingMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    // On overflow the result is pinned to the end of the range that the true product's sign points
    // to, so a huge positive reward stays positive.
    if (__builtin_mul_overflow(a, b, &product))
        return ((a < 0) != (b < 0)) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return product;
}

// One calendar day after `time` in local time, so a summer-time change does not move midnight.
std::chrono::system_clock::time_point nextDay(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    // mktime carries a day past the month's end into the next month, so 31 January becomes 1
    // February.
    local.tm_mday += 1;
    // Makes mktime work out summer time for the new date instead of reusing the old day's setting.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

} // namespace

std::string_view DailyTaskRules::Template(int kind) {
    switch (kind) {
    case LoginTask: return "Login with facebook";
    case MysteryTask: return "Collect --- Mystery Gift";
    case LevelTask: return "Reach Level --- ";
    case BalanceTask: return "Reach Balance ---  $";
    case TableTask: return "Next Table Unlocked with Amount ---  $";
    default: return "";
    }
}

std::vector<int> DailyTaskRules::TodaysKinds(bool linkedToSocial, int draw) {
    std::vector<int> kinds{MysteryTask, LevelTask, BalanceTask, TableTask};
    if (!linkedToSocial && draw % 2 == 0) {
        // Relies on the mystery task being first in the list above; the login task then goes to
        // the end, giving 2, 3, 4, 0.
        kinds.erase(kinds.begin());
        kinds.push_back(LoginTask);
    }
    return kinds;
}

// Each kind sets only the fields it needs, and State stays InComplete. An unknown kind gives a
// task with an empty name and a target of 0, which MarkIfDone would complete at once.
DailyTaskInfo DailyTaskRules::MakeTask(int kind, PlayerState player, std::int64_t tableMultiplier) {
    DailyTaskInfo task;
    task.KEYNo = kind;
    const std::string_view templ = Template(kind);
    switch (kind) {
    case LoginTask:
        task.TaskName = std::string(templ);
        task.ToValue = 1;
        task.RewadAmt = 5000;
        break;
    case MysteryTask:
        task.TaskName = replaced(templ, "1");
        task.ToValue = 1;
        task.RewadAmt = 2000;
        break;
    case LevelTask: {
        // At level 7 the goal is level 9, progress starts at 7 and the reward is 7000.
        const std::int64_t target = SaturatingAdd(player.level, 2);
        task.TaskName = replaced(templ, std::to_string(target));
        task.fromValue = player.level;
        task.ToValue = target;
        task.RewadAmt = saturatingMultiply(player.level, 1000);
        break;
    }
    case BalanceTask: {
        const double target = static_cast<double>(player.balance) * 0.3;
        task.TaskName = replaced(templ, GeneralNumberText(target));
        task.fromValue = player.balance;
        task.ToValue = static_cast<std::int64_t>(target); // below 0.3 x INT64_MAX, so it always fits
        task.RewadAmt = 5000;
        break;
    }
    case TableTask:
        // This number is the stored goal, read back by TableAmount: a multiplier of 2 writes
        // "Amount 200000  $".
        task.TaskName = replaced(templ, std::to_string(saturatingMultiply(tableMultiplier, 100000)));
        task.ToValue = 1;
        task.RewadAmt = 100000;
        break;
    default: break;
    }
    return task;
}

std::int64_t DailyTaskRules::TableMultiplier(std::int64_t tablePoint) {
    // A run that makes more table tasks than there are entries (several logouts) keeps the last.
    const auto last = static_cast<std::int64_t>(TableUnlocked.size()) - 1;
    // Points 0 to 5 pick 1 to 6; a point of 9 also gives 6, and a negative one gives 1.
    return TableUnlocked[static_cast<std::size_t>(std::clamp<std::int64_t>(tablePoint, 0, last))];
}

std::int64_t DailyTaskRules::TableAmount(const DailyTaskInfo& task) {
    constexpr std::string_view before = "Amount ";
    const auto at = task.TaskName.find(before);
    if (at != std::string::npos) {
        const char* first = task.TaskName.data() + at + before.size();
        std::int64_t amount = 0;
        const auto [end, error] = std::from_chars(first, task.TaskName.data() + task.TaskName.size(), amount);
        // Parsing stops at the blank after the digits, so "Amount 300000  $" gives 300000. No
        // digits, an overflow, zero or a negative number fall through to the default below.
        if (error == std::errc{} && end != first && amount > 0) return amount;
    }
    return TableUnlocked.front() * 100000;
}

bool DailyTaskRules::ApplyRound(DailyTaskInfo& task, PlayerState player, int mysteryGift) {
    if (task.State != DailyTaskInfo::InComplete) return false;
    switch (task.KEYNo) {
    case LoginTask: return false; // moved by the login alone, so a round cannot undo it
    case MysteryTask: task.fromValue = SaturatingAdd(task.fromValue, mysteryGift); return false;
    case LevelTask: task.fromValue = player.level; return false;
    case BalanceTask: task.fromValue = SaturatingAdd(task.fromValue, player.balance); return false;
    case TableTask: {
        const bool met = player.balance >= TableAmount(task);
        // Progress is only ever raised here, so a later round with a lower balance does not take
        // back a goal once met.
        if (met) task.fromValue = std::max<std::int64_t>(task.fromValue, task.ToValue);
        return met;
    }
    default: return false;
    }
}

bool DailyTaskRules::MarkIfDone(DailyTaskInfo& task) {
    // Only InComplete can move on, so a Collected task never returns to Complete.
    if (task.State != DailyTaskInfo::InComplete || task.fromValue < task.ToValue) return false;
    task.State = DailyTaskInfo::Complete;
    return true;
}

float DailyTaskRules::Fill(const DailyTaskInfo& task) {
    // A target of zero or less counts as full, which also keeps the division below from dividing
    // by zero.
    if (task.State != DailyTaskInfo::InComplete || task.ToValue <= 0) return 1.0f;
    const double ratio = static_cast<double>(task.fromValue) / static_cast<double>(task.ToValue);
    return static_cast<float>(std::clamp(ratio, 0.0, 1.0));
}

std::string DailyTaskRules::PercentText(const DailyTaskInfo& task) {
    if (task.State != DailyTaskInfo::InComplete || task.ToValue <= 0) return "100%";
    const double percent = static_cast<double>(task.fromValue) / static_cast<double>(task.ToValue) * 100.0;
    // Rounding down keeps an unfinished task from showing 100%: 199 of 200 is 99.5 and shows
    // "99%". The clamp comes before the cast because a very large ratio would not fit an int.
    return std::to_string(static_cast<int>(std::clamp(std::floor(percent), 0.0, 100.0))) + "%";
}

bool DailyTaskRules::IsNewDay(std::string_view dayStamp, std::chrono::system_clock::time_point now) {
    const auto stamp = platform::LocalDateTime::Parse(dayStamp);
    // A stamp of 00:00 on the 5th is a new day from 00:00 on the 6th. A stamp with a later time of
    // day would hold until that same time on the 6th, which is why Midnight's form suits it.
    return !stamp || nextDay(*stamp) <= now;
}

std::string DailyTaskRules::Midnight(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Midnight can fall on the other side of a summer-time change from `now`, so mktime has to
    // decide again.
    local.tm_isdst = -1;
    return platform::LocalDateTime::ToText(std::chrono::system_clock::from_time_t(std::mktime(&local)));
}

std::string DailyTaskRules::GeneralNumberText(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    if (value == 0) return "0";
    // Shortest digits that read back, then laid out as fixed below 1e15 and as "d.dddE+xx" above.
    char buffer[64];
    // The scientific form always has one digit before the point, so digits and exponent can be
    // split apart: 3703.5 is written as "3.7035e+03".
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string sci(buffer, written.ptr);
    const auto e = sci.find('e');
    const int exponent = std::stoi(sci.substr(e + 1));
    std::string digits;
    // Keeps the digits alone, dropping the point and the minus sign; the sign is put back from
    // `value`.
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    const std::string sign = value < 0 ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1) mantissa += "." + digits.substr(1);
        // The exponent has at least two digits, so 0.00001 becomes "1E-05".
        const std::string expDigits = std::to_string(std::abs(exponent));
        return sign + mantissa + "E" + (exponent < 0 ? "-" : "+") + (expDigits.size() < 2 ? "0" : "") + expDigits;
    }
    // For 0.05 the exponent is -2 and the digits are "5", so one zero goes in after the point.
    if (exponent < 0) return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const auto intDigits = static_cast<std::size_t>(exponent) + 1;
    // 15000 has the digits "15" and exponent 4, so three zeros fill it up to five places.
    if (digits.size() <= intDigits) return sign + digits + std::string(intDigits - digits.size(), '0');
    // 3703.5 has the digits "37035" and exponent 3, so the point goes after the fourth digit.
    return sign + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

std::int64_t DailyTaskRules::SaturatingAdd(std::int64_t a, std::int64_t b) { return ChipCredit::Add(a, b); }

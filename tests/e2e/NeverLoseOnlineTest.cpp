// The crash loop with the online parts in play: the game runs its embedded web service, logs in
// to the social stand-in and is killed with SIGKILL at random moments of rounds, timed bonuses,
// claims and the collection of gifts a second account sends it. After every kill both databases
// open whole, every stored key holds a value of its kind, no payment is lost or made twice, and
// after the next start the service's copy of the player is the device's.
#include "e2e/CrashLoop.h"
#include "server/service/ListeningPort.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string_view>
#include <thread>

namespace {
using namespace crashloop;
using Json = nlohmann::json;

// Every row of settings.db: key -> (value, kind).
using Rows = std::map<std::string, std::pair<std::string, std::string>>;

Rows settingsRows(const fs::path& data) {
    Rows rows;
    const auto all = query(data / "settings.db", "SELECT key, value, kind FROM settings");
    EXPECT_TRUE(all) << "settings.db opens whole";
    if (all)
        for (const auto& row : *all) rows[row[0]] = {row[1], row[2]};
    return rows;
}

// The kind of each key the player record stores; a key not named here may hold anything.
enum class Kind { Integer, StoreInteger, Flag, Float, Stamp, JsonText };
const std::map<std::string, Kind>& keyKinds() {
    static const std::map<std::string, Kind> kinds = [] {
        std::map<std::string, Kind> k;
        for (const char* key : {"_logincount", "_balance", "_level", "_tablespunlock", "_totalbets", "_bonuscount", "_tournmentwin",
                                "_tournmentstatValue", "_gameplayerofflineno", "_gameplayedofflinelocal", "_wins", "_winslocal",
                                "_pushlocal", "_losecount", "_losecountlocal", "_ddnq", "_foldcount", "_foldcountlocal", "_bonusplay",
                                "_bonusplaylocal", "_bonusfold", "_bonusfoldlocal", "_dailybettask1", "_dailywintask1",
                                "_dailytaskreward1", "_dailytaskreward2", "_dailytaskreward3", "_dailytaskreward4"})
            k[key] = Kind::Integer;
        for (const char* key : {"_avatarindex", "_language", "_activetask1", "_activetask2", "_activetask3", "_activetask4",
                                "_previoustask4number", "_rewardcompletedno"})
            k[key] = Kind::StoreInteger;
        for (const char* key : {"_fbLoginState", "_playeronserver", "_firstflush", "_firststraight", "_firststraightflush",
                                "_firstthreekind", "_dailyroundtask2", "_dailybetspottask3", "_dailybetunlocktask4", "_task1completed",
                                "_task2completed", "_task3completed", "_task4completed", "_collectedtask1", "_collectedtask2",
                                "_collectedtask3", "_collectedtask4", "_previoustask4complete", "_sounds", "_ismusicenabled",
                                "_notifications", "_willnotRate", "_firstTime"})
            k[key] = Kind::Flag;
        k["_levelProgres"] = Kind::Float;
        for (const char* key : {"_dailytasktime", "_lastBouns", "_mystrytime", "_spinwheeltime"}) k[key] = Kind::Stamp;
        for (const char* key : {"_dailtask1", "_dailtask2", "_dailtask3", "_dailtask4", "_rewarddata", "_rewardsatus", "_rewardprevious",
                                "_playerstats", "_socialsession", "_giftsinflight", "_giftssending"})
            k[key] = Kind::JsonText;
        return k;
    }();
    return kinds;
}

// `value` is `shape` where every '9' in the shape stands for one digit.
bool hasShape(std::string_view value, std::string_view shape) {
    if (value.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = value[i] >= '0' && value[i] <= '9';
        if (shape[i] == '9' ? !digit : value[i] != shape[i]) return false;
    }
    return true;
}

bool isInteger(std::string_view value) {
    if (value.starts_with('-')) value.remove_prefix(1);
    return !value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos;
}

bool isFlag(std::string_view value) {
    std::string lower(value);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "true" || lower == "false";
}

bool holdsItsKind(Kind kind, const std::string& value, const std::string& storeKind) {
    switch (kind) {
    case Kind::Integer: return isInteger(value);
    case Kind::StoreInteger: return storeKind == "int" && isInteger(value);
    case Kind::Flag: return isFlag(value);
    case Kind::Float: {
        char* end = nullptr;
        std::strtod(value.c_str(), &end);
        return !value.empty() && *end == '\0';
    }
    case Kind::Stamp: return hasShape(value, "9999-99-99 99:99:99");
    case Kind::JsonText: return value.empty() || Json::accept(value);
    }
    return false;
}

void expectEveryKeyOfItsKind(const Rows& rows) {
    for (const auto& [key, entry] : rows)
        if (auto kind = keyKinds().find(key); kind != keyKinds().end()) {
            EXPECT_TRUE(holdsItsKind(kind->second, entry.first, entry.second)) << key << " = \"" << entry.first << "\" (" << entry.second << ")";
        }
}

long long number(const Rows& rows, const std::string& key) {
    const auto at = rows.find(key);
    return at == rows.end() ? 0 : std::atoll(at->second.first.c_str());
}
std::string text(const Rows& rows, const std::string& key) {
    const auto at = rows.find(key);
    return at == rows.end() ? std::string() : at->second.first;
}
long long rewardsCollected(const Rows& rows) {
    const std::string stats = text(rows, "_playerstats");
    if (!Json::accept(stats)) return 0;
    const Json json = Json::parse(stats);
    return json.contains("RewardNo") && json["RewardNo"].is_number() ? json["RewardNo"].get<long long>() : 0;
}

// "2024-03-09 08:00:00" plus `hours`.
std::string clockAt(int hours) {
    std::tm start{};
    start.tm_year = 124, start.tm_mon = 2, start.tm_mday = 9, start.tm_hour = 8;
    const std::time_t at = ::timegm(&start) + static_cast<std::time_t>(hours) * 3600;
    std::tm tm{};
    ::gmtime_r(&at, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

// The port of the embedded service, from the "listening on" line of the game's log.
int servicePort(const fs::path& log) {
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < until) {
        std::ifstream in(log);
        const std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (const int port = server::ListeningPort(seen)) return port;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// The second account, registered and linked straight on the service; it sends the gifts.
struct Friend {
    std::string serverId, secret, socialId, token;

    static std::optional<Friend> Register(httplib::Client& web) {
        Friend f;
        auto created = web.Post("/usercreate", R"({"username":"Guest","appid":"1"})", "application/json");
        auto login = web.Post("/social/login", R"({"name":"bob","password":"second-secret"})", "application/json");
        if (!created || created->status != 200 || !login || login->status != 200) return std::nullopt;
        const Json account = Json::parse(created->body), social = Json::parse(login->body);
        f.serverId = std::to_string(account["payload"]["id"].get<long long>());
        f.secret = account["payload"]["secret"].get<std::string>();
        f.socialId = social["id"].get<std::string>();
        f.token = social["access_token"].get<std::string>();
        const Json session{{"username", "bob"}, {"balance", "50000"}, {"level", "1"}, {"userid", f.socialId}};
        auto linked = web.Patch(("/usersession/" + f.serverId).c_str(), f.headers(), session.dump(), "application/json");
        if (!linked || linked->status != 200) return std::nullopt;
        return f;
    }
    httplib::Headers headers() const { return {{"Authorization", "Bearer " + secret}, {"X-Social-Token", token}}; }
    // Bob's session first stores his chips anew: the service takes no gift past the balance it
    // stored less the gifts sent since.
    bool Give(httplib::Client& web, const std::string& to, long long amount) const {
        const Json session{{"username", "bob"}, {"balance", "50000"}, {"level", "1"}, {"userid", socialId}};
        auto stored = web.Patch(("/usersession/" + serverId).c_str(), headers(), session.dump(), "application/json");
        if (!stored || stored->status != 200) return false;
        const Json gift{{"giftname", std::to_string(amount)}, {"from_username", "bob"}, {"giftfrom", socialId}, {"giftto", to},
                        {"gifttype", 1}, {"appid", "1"}, {"giftid", 0}};
        auto sent = web.Post("/creategift", headers(), gift.dump(), "application/json");
        return sent && sent->status == 200;
    }
};

// What a killed operation may have done, settled when the next run has started.
struct Pending {
    enum class What { Nothing, Gift } what = What::Nothing;
    long long giftId = 0, amount = 0, balanceBefore = 0;
};

class NeverLoseOnline : public NeverLose {
protected:
    fs::path service() const { return data() / "web-service.db"; }
    fs::path log() const { return dir / "game.log"; }

    // The waiting gift of bob to the player, if any: (id, amount).
    std::optional<std::pair<long long, long long>> waitingGift(const std::string& to) const {
        const auto rows = query(service(), "SELECT id, giftname FROM gifts WHERE giftto = '" + to + "' AND consumed_at IS NULL ORDER BY id LIMIT 1");
        if (!rows || rows->empty()) return std::nullopt;
        return std::pair{std::atoll((*rows)[0][0].c_str()), std::atoll((*rows)[0][1].c_str())};
    }
    bool consumed(long long giftId) const {
        const auto rows = query(service(), "SELECT consumed_at FROM gifts WHERE id = " + std::to_string(giftId));
        return rows && !rows->empty() && !(*rows)[0][0].empty();
    }
    // The service's copy of the account: (balance, level).
    std::optional<std::pair<long long, long long>> serverCopy(const std::string& id) const {
        const auto rows = query(service(), "SELECT balance, level FROM accounts WHERE id = " + id);
        if (!rows || rows->empty()) return std::nullopt;
        return std::pair{std::atoll((*rows)[0][0].c_str()), std::atoll((*rows)[0][1].c_str())};
    }
};

// Each run starts the game three hours after the last on the virtual clock (so the timed
// bonuses come due), settles and checks what the last kill left, then starts one operation and
// kills the game at a random moment of it, or at the moment the service has taken its part.
// BRINDLE_CRASH_RUNS sets the number of runs (tests/crash-loop); scripts/test runs a few.
TEST_F(NeverLoseOnline, KilledDuringPlayOnlineNoPaymentIsLostOrMadeTwice) {
    const char* runsText = std::getenv("BRINDLE_CRASH_RUNS");
    const int runs = runsText ? std::atoi(runsText) : 6;
    std::mt19937 random(runsText ? std::random_device{}() : 20240310u);
    std::map<std::string, int> kills;
    Pending pending;
    std::string aliceId; // the player's social id, once logged in
    std::optional<Friend> bob;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Game game(data(), static_cast<unsigned>(random()), false, {"--log", "--now", clockAt(3 * run)}, log());
        ASSERT_TRUE(game.running());
        const int port = servicePort(log());
        ASSERT_GT(port, 0) << "the embedded service answers";
        httplib::Client web("127.0.0.1", port);
        web.set_connection_timeout(5);
        web.set_read_timeout(10);
        std::string home = game.send("wait 4");
        if (home.find("scene GameScene") != std::string::npos) {
            // A round killed before its settlement comes back at its table: it is played out
            // (folded, when its decision is still open) and the player goes home.
            game.send("press Fold");
            game.send("wait 10");
            game.send("press back");
            game.send("press yes");
            home = game.send("wait 4");
            ASSERT_NE(home.find("scene HomeScene"), std::string::npos) << home;
        }
        ASSERT_NE(home.find("PlayerBalance"), std::string::npos) << home;

        if (aliceId.empty()) { // the set-up: the player logs in (the welcome bonus), bob joins
            game.send("press fblogin");
            game.send("press SocialName");
            game.send("type alice");
            game.send("press SocialPassword");
            game.send("type first-secret");
            const std::string in = game.send("press sociallogin");
            game.send("wait 2");
            aliceId = text(settingsRows(data()), "_facebookID");
            ASSERT_FALSE(aliceId.empty()) << in;
            bob = Friend::Register(web);
            ASSERT_TRUE(bob) << "bob registers on the service";
        }

        // What the last kill left, now that the game has started and settled.
        Rows rows = settingsRows(data());
        const std::string serverId = text(rows, "_serverID");
        ASSERT_FALSE(serverId.empty());
        if (pending.what == Pending::What::Gift) {
            const bool taken = consumed(pending.giftId);
            EXPECT_EQ(number(rows, "_balance"), pending.balanceBefore + (taken ? pending.amount : 0))
                << "gift " << pending.giftId << " of " << pending.amount << (taken ? ", consumed on the service," : ", still waiting,")
                << " is credited exactly as often as it was consumed";
        }
        pending = {};
        // The next session update brings the service's copy to the device's record.
        game.send("press stats");
        game.send("press back");
        game.send("wait 1");
        rows = settingsRows(data());
        const auto copy = serverCopy(serverId);
        ASSERT_TRUE(copy) << "web-service.db opens whole";
        EXPECT_EQ(copy->first, number(rows, "_balance")) << "the service's copy of the balance";
        EXPECT_EQ(copy->second, number(rows, "_level")) << "the service's copy of the level";

        // One operation, killed somewhere in it.
        const long long before = number(rows, "_balance");
        const long long roundsBefore = number(rows, "_gameplayerofflineno");
        const std::string op = std::vector<std::string>{"gift", "gift", "gift", "round", "slot", "chest", "tasks", "rewards"}[random() % 8];
        ++kills[op];
        bool atTheMoment = random() % 2 == 0; // else at a random moment
        std::optional<std::pair<long long, long long>> gift;
        if (op == "gift") {
            gift = waitingGift(aliceId);
            if (!gift) {
                const long long amount = 1000 + static_cast<long long>(random() % 9000);
                // Past a sender's daily gifts (a long loop), bob goes on from a new account.
                bool given = bob->Give(web, aliceId, amount);
                if (!given) {
                    bob = Friend::Register(web);
                    given = bob && bob->Give(web, aliceId, amount);
                }
                ASSERT_TRUE(given);
                gift = waitingGift(aliceId);
            }
            ASSERT_TRUE(gift);
            game.write("press gift\nwait 1\npress gift0/collect\nwait 2\npress yes\npress back\n");
        } else if (op == "round") {
            game.write("press play\npress play0\npress AnteBox\npress Deal\nwait 3\npress bet1\nwait 8\n");
        } else if (op == "slot") {
            game.write("press bouns\npress BounsPanel/BounsCard/bouns\nwait 8\n");
        } else if (op == "chest") {
            game.write("press mystrygift\nwait 10\n");
        } else if (op == "tasks") {
            game.write("press dailytask\npress claimtask1\npress claimtask2\npress claimtask3\npress claimtask4\npress back\n");
        } else {
            game.write("press rewards\npress claimreward1\npress claimreward2\npress claimreward3\npress claimreward4\npress back\n");
        }
        if (gift && atTheMoment) { // the instant the service has consumed it
            const auto until = Clock::now() + std::chrono::seconds(10);
            while (!consumed(gift->first) && Clock::now() < until) std::this_thread::sleep_for(std::chrono::microseconds(200));
        } else {
            atTheMoment = false;
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 600000));
        }
        game.kill();

        // Whole files, every key of its kind, and each payment either made once or not at all.
        const Rows after = settingsRows(data());
        expectEveryKeyOfItsKind(after);
        expectCountsWhole(storedValues(data()), false);
        ASSERT_TRUE(query(service(), "SELECT count(*) FROM accounts")) << "web-service.db opens whole";
        const long long paid = number(after, "_balance") - before;
        if (op == "gift") {
            pending = {Pending::What::Gift, gift->first, gift->second, before};
        } else if (op == "round") {
            EXPECT_GE(paid, -30) << "one round's stakes at most";
            if (number(after, "_gameplayerofflineno") == roundsBefore) { EXPECT_LE(paid, 0) << "no payout without the round counted"; }
        } else if (op == "slot" || op == "chest") {
            const char* stamp = op == "slot" ? "_lastBouns" : "_mystrytime";
            const bool taken = text(after, stamp) != text(rows, stamp);
            EXPECT_EQ(taken, paid > 0) << op << " paid " << paid << (taken ? " and" : " but not") << " marked taken";
            if (!taken) { EXPECT_EQ(paid, 0); }
        } else if (op == "tasks") {
            long long owed = 0;
            for (int n = 1; n <= 4; ++n) { // a task text: {"RewadAmt":..., "State": 2 once collected}
                const std::string key = "_dailtask" + std::to_string(n);
                const Json was = Json::parse(text(rows, key), nullptr, false), is = Json::parse(text(after, key), nullptr, false);
                const auto collected = [](const Json& task) { return task.is_object() && task.value("State", 0) == 2; };
                if (collected(is) && !collected(was)) owed += is.value("RewadAmt", 0LL);
            }
            EXPECT_EQ(paid, owed) << "each claimed task paid its reward once";
        } else {
            const long long claimed = rewardsCollected(after) - rewardsCollected(rows);
            EXPECT_EQ(claimed > 0, paid > 0) << claimed << " milestones claimed, " << paid << " paid";
            EXPECT_GE(paid, 0);
        }
        if (::testing::Test::HasFailure()) break;
    }
    std::cout << runs << " kills:";
    for (const auto& [op, n] : kills) std::cout << " " << op << " " << n;
    std::cout << "\n";
}

} // namespace

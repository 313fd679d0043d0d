// The session update's body, the largest record the game and the service exchange: read from
// its JSON text and written back, beside nlohmann's own parse and dump of the same text, the
// floor under any record read or written through a JSON value.
#include "wire/JsonRecord.h"
#include "wire/UserSession.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Fills the session with plausible values, so the body has the length and mix of a played account
// and not of a blank record. Counts, balances and true or false flags are texts here, so they
// cross the wire as quoted strings.
UserSession PlayedSession() {
    UserSession s;
    s.username = "Ann Player";
    // JSON text held inside one field: its own quotes must be escaped in the body and unescaped on
    // reading, which adds work to both directions.
    s.userstats = R"({"handsPlayed":1843,"handsWon":802,"biggestWin":"2500000","bestHand":"Four of a kind","anteTotal":"91250000",)"
                  R"("bonusTotal":"40120000","queensUpWins":311,"folds":402,"plays1x":733,"plays3x":708,"streak":4})";
    s.email = "ann@example.org";
    s.balance = "12500000";
    s.gameplayedOffline = "1843";
    s.wins = "802";
    s.losecount = "639";
    s.ddnq = "211";
    s.foldcount = "402";
    s.bonusplay = "733";
    s.bonusfold = "708";
    s.login_count = "57";
    s.level = "23";
    s.userid = "1000000042";
    s.platform = "linux";
    s.avatar_id = "7";
    s._rewardprevious = "2027-01-03 09:12:44";
    s._rewardsatus = "True";
    s._rewarddata = "3";
    s.multibalance = "1";
    s._dailybettask1 = "12";
    s._dailywintask1 = "5";
    s._dailyroundtask2 = "30";
    s._dailybetspottask3 = "2";
    s._dailybetunlocktask4 = "1";
    s._task1completed = "True";
    s._task2completed = "False";
    s._task3completed = "False";
    s._task4completed = "False";
    s._collectedtask1 = "True";
    s._collectedtask2 = "False";
    s._collectedtask3 = "False";
    s._collectedtask4 = "False";
    s._language = "en";
    s._activetask1 = "1";
    s._activetask2 = "1";
    s._activetask3 = "1";
    s._activetask4 = "1";
    s._previoustask4number = "2";
    s._dailytaskreward1 = "25000";
    s._dailytaskreward2 = "50000";
    s._dailytaskreward3 = "75000";
    s._dailytaskreward4 = "100000";
    s._previoustask4complete = "False";
    return s;
}

// Serialized on the first call and kept, so ReadSession, ParseSessionText and DumpSessionValue all
// work from the same bytes.
const std::string& Body() {
    static const std::string body = wire::ToJson(PlayedSession());
    return body;
}

// The record is constructed and destroyed inside the loop, so each iteration fills a fresh one and
// its allocations count in the time.
void ReadSession(benchmark::State& state) {
    for (auto _ : state) {
        UserSession session;
        benchmark::DoNotOptimize(wire::FromJson(Body(), session));
        benchmark::DoNotOptimize(session.balance.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Body().size()));
}

// Same text and same byte count as ReadSession, so the two throughputs compare directly; the gap
// is the cost of filling the record.
void ParseSessionText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(wire::Json::parse(Body()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Body().size()));
}

// The record is built before the loop, leaving only the serialization in the time.
void WriteSession(benchmark::State& state) {
    const UserSession session = PlayedSession();
    for (auto _ : state) benchmark::DoNotOptimize(wire::ToJson(session));
}

// Parsing happens before the loop; only the dump is timed, as the floor for WriteSession.
void DumpSessionValue(benchmark::State& state) {
    const wire::Json value = wire::Json::parse(Body());
    for (auto _ : state) benchmark::DoNotOptimize(value.dump());
}

BENCHMARK(ReadSession);
BENCHMARK(ParseSessionText);
BENCHMARK(WriteSession);
BENCHMARK(DumpSessionValue);

} // namespace

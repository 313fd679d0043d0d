// The exact analysis on pieces: dealer hands counted by strength against the showdowns
// themselves, the suit classes, the best-play decision, the returns it adds up, and the
// cache file that keeps it.
#include "tools/sim/BestPlay.h"
#include "tools/sim/DealerCounts.h"
#include "tools/sim/ExactReturns.h"
#include "tools/sim/FairDeal.h"
#include "tools/sim/PayTable.h"
#include "tools/sim/Simulator.h"
#include "tools/sim/SuitClasses.h"

#include "cards/ArrangeCards.h"
#include "cards/CardNotation.h"
#include "cards/RoundSettlement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

using namespace sim;
using Custom::AntePlayOutcome;

// Checks the exact calculation one stage at a time, from counting dealer hands to choosing a
// decision, adding up returns and storing the table. The early stages are held against brute force
// or known totals, while the returns and the cache file use made-up play tables whose answers can
// be worked out by hand. The last test joins the stages, building plays for the hands of a seeded
// run and letting the simulator compare strategies on those deals. cards() drops the parser's
// error, so the hand texts given to it must be valid.
Custom::CardList cards(const char* text) { return Custom::CardNotation::ParseHand(text, "test").cards; }

// Every dealer hand of the other 47 cards, played out.
OutcomeCounts playedOut(Custom::Hand player) {
    // The face numbers handed out below index this deck, so its order must agree with the
    // numbering RisingFaces uses.
    static const Custom::CardList deck = Custom::ArrangeCards::initCards();
    const auto mine = RisingFaces(player);
    OutcomeCounts counts{};
    // This walks all 2598960 hands and drops those that share a card with the player, leaving
    // 1533939. The return inside the loops only leaves the lambda, so it skips one dealer hand and
    // not the whole walk.
    ForEveryHandInColexOrder([&](std::uint32_t, const std::array<int, 5>& f) {
        for (const int a : f)
            for (const int b : mine)
                if (a == b) return;
        const std::array<Custom::Model::Cards, 5> dealer{deck[f[0]], deck[f[1]], deck[f[2]], deck[f[3]], deck[f[4]]};
        ++counts[static_cast<std::size_t>(Custom::RoundSettlement::JudgeAntePlay(dealer, player))];
    });
    return counts;
}

// Built once for the tests that need it: the tables take a few seconds in a sanitized build.
const DealerCounts& dealerCounts() {
    static const DealerCounts counts(2);
    return counts;
}

TEST(ExactAnalysis, DealerHandsCountedByStrengthEqualTheShowdownsPlayedOut) {
    const DealerCounts& dealer = dealerCounts();
    // Below qualifying, at the threshold, a tie-prone pair, a strong hand.
    for (const char* player : {"Qs Jh 8d 5c 3s", "Ks 9h 6d 4c 2s", "7s 7h Kd 5c 2c", "Ts 9s 8s 7s 2h"}) {
        SCOPED_TRACE(player);
        const auto hand = cards(player);
        const OutcomeCounts counted = dealer.Count(RisingFaces(hand));
        // All outcomes are compared at once, so a hand counted under the wrong outcome fails even
        // when the total is right.
        EXPECT_EQ(counted, playedOut(hand));
    }
}

TEST(ExactAnalysis, SuitClassesCoverEveryHandOnce) {
    const SuitClasses classes;
    std::uint64_t hands = 0;
    // A class stands for every hand that differs only by renaming suits, and its weight is the
    // number of those hands. The weights must therefore add up to the full 2598960.
    for (const auto& c : classes.classes()) hands += c.weight;
    EXPECT_EQ(classes.classes().size(), 134459u);
    EXPECT_EQ(hands, 2598960u);
    const auto of = [&](const char* text) { return classes.classOfHand(HandRank(cards(text))); };
    // Spades become hearts, diamonds spades, clubs diamonds and hearts clubs. In both hands the
    // Ace and the three share a suit; in the next line the King and the three do, so no renaming
    // can match them.
    EXPECT_EQ(of("As Kd 4c 3s 2h"), of("Ah Ks 4d 3h 2c")) << "suits renamed";
    EXPECT_NE(of("As Kd 4c 3s 2h"), of("As Kd 4c 3d 2h")) << "a different suit pattern";
    // The deuce can have any of four suits, and the Aces take all four already.
    EXPECT_EQ(classes.classes()[of("As Ad Ah Ac 2s")].weight, 4u);
}

TEST(ExactAnalysis, BestFoldsWhatLosesMoreThanTwoUnitsAndPlaysThreeTimesWhatWinsEnough) {
    // Putting all dealer hands under a single outcome makes the showdown certain, so only the
    // player's own cards can change the decision.
    constexpr std::uint32_t N = DealerCounts::DealerHands;
    OutcomeCounts allLost{};
    allLost[static_cast<std::size_t>(AntePlayOutcome::DealerWins)] = N;
    OutcomeCounts allWon{};
    allWon[static_cast<std::size_t>(AntePlayOutcome::PlayerWins)] = N;
    EXPECT_EQ(BestPlay::Decide(allLost, cards("Ks 9h 6d 4c 2s")), Decision::Fold);
    EXPECT_EQ(BestPlay::Decide(allLost, cards("Ks Kh 6d 4c 2s")), Decision::Fold) << "losing 2 either way: the smaller stake";
    // The showdowns are as lost as in the two cases above, so the four spades alone turn a Fold
    // into a Play.
    EXPECT_EQ(BestPlay::Decide(allLost, cards("Ks 9s 6s 4s 2d")), Decision::Play1) << "playing keeps the flush's Super Bonus";
    EXPECT_EQ(BestPlay::Decide(allWon, cards("9s 9h 4d 4c 2s")), Decision::Play3);
    // With every showdown won a larger Play would gain more, so the answer shows that the limit on
    // 3x comes before the gain.
    EXPECT_EQ(BestPlay::Decide(allWon, cards("Ks Kh 6d 4c 2s")), Decision::Play1) << "3x is not offered";
}

class BestPlayTable : public ::testing::Test {
protected:
    // A table whose every hand wins every showdown, folded where the hand holds no pair.
    static std::vector<ClassPlay> made() {
        const SuitClasses classes;
        std::vector<ClassPlay> plays(classes.classes().size());
        // Entry i of the plays belongs to class i, the same index that classOfHand gives, so the
        // two lists must keep the same order and length.
        for (std::size_t i = 0; i < plays.size(); ++i) {
            plays[i].counts[static_cast<std::size_t>(AntePlayOutcome::PlayerWins)] = DealerCounts::DealerHands;
            const auto& f = classes.classes()[i].faces;
            const std::uint64_t key = classes.classes()[i].key;
            // The choice is fixed arithmetic on the class key, so each call builds the same table.
            // It uses only Fold and Play1.
            plays[i].decision = (key >> 39 | key >> 26 | key >> 13 | key) % 7 == 0 ? Decision::Fold : Decision::Play1;
            (void)f;
        }
        return plays;
    }
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("brindle-best-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(BestPlayTable, AddsUpTheReturnsOfEachDecisionAndAFoldReturnsNothing) {
    const auto table = BestPlay::FromPlays(made());
    const ExactStrategies exact = ExactStrategyReturns(*table);
    // This return takes no notice of the stored decisions. Every hand stakes 2 and gets 4 back, so
    // folded classes count as played here.
    EXPECT_DOUBLE_EQ(exact.always1x.value(), 2.0) << "every Play won at even money";
    std::int64_t folded = exact.bestDecisions[0];
    // Without any folded hands the formula below would give 2.0 again and prove nothing about
    // folds.
    ASSERT_GT(folded, 0);
    const double played = static_cast<double>(2598960 - folded);
    // Played hands return 4 for 2 staked; folded ones 0 for 1.
    EXPECT_DOUBLE_EQ(exact.best.value(), played * 4 / (played * 2 + static_cast<double>(folded)));
}

TEST_F(BestPlayTable, TheCacheFileReadsBackAndADamagedOneIsIgnored) {
    const auto table = BestPlay::FromPlays(made());
    const auto path = dir / "best.bin";
    ASSERT_TRUE(table->Write(path));
    const auto back = BestPlay::Read(path);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->fromCache());
    // Steps of 997 sample 135 of the 134459 classes from across the whole table.
    for (std::size_t i = 0; i < table->plays().size(); i += 997) {
        EXPECT_EQ(back->plays()[i].counts, table->plays()[i].counts);
        EXPECT_EQ(back->plays()[i].decision, table->plays()[i].decision);
    }
    const auto size = std::filesystem::file_size(path);
    {
        // Opening for both reading and writing keeps the existing contents; output alone would
        // empty the file. The block closes the stream, so the changed byte is on disk before the
        // next read.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // The length stays the same, so only a check of the contents can notice this damage.
        file.seekp(static_cast<std::streamoff>(size / 2));
        file.put('\x5a');
    }
    EXPECT_FALSE(BestPlay::Read(path)) << "one changed byte";
    // A good file is written again first, so that the missing nine bytes are the only fault.
    ASSERT_TRUE(table->Write(path));
    std::filesystem::resize_file(path, size - 9);
    EXPECT_FALSE(BestPlay::Read(path)) << "cut short";
    EXPECT_FALSE(BestPlay::Read(dir / "missing.bin"));
}

TEST(ExactAnalysis, TheCacheLivesUnderTheCacheHomeKeyedByThePayTable) {
    ::setenv("XDG_CACHE_HOME", "/tmp/brindle-cache-home", 1);
    const auto path = BestPlay::CachePath();
    ::unsetenv("XDG_CACHE_HOME");
    // The variable is already unset here, so a failed assertion cannot leave it behind for later
    // tests.
    ASSERT_TRUE(path);
    EXPECT_EQ(path->parent_path(), std::filesystem::path("/tmp/brindle-cache-home/brindle-poker"));
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(PayTable::Hash(PayTable::Text())));
    // The name carries the hash of the pay table's text, so a table with another hash looks for
    // another file and does not read returns worked out for the old one.
    EXPECT_NE(path->filename().string().find(hash), std::string::npos);
    EXPECT_NE(PayTable::Text().find("201000/51000"), std::string::npos) << "four Aces pay 201 and 51 per unit";
}

TEST(ExactAnalysis, BestReturnsAtLeastAsMuchAsEveryFixedStrategyOnTheSameDeals) {
    // The best-play table worked out for the hands this seeded fair run deals, not for all.
    SimulationOptions o;
    o.rounds = 5000;
    o.seed = 99;
    // The replay below uses the seed of thread 0 alone. With more threads, some rounds would be
    // dealt from seeds it never follows.
    o.threads = 1;
    o.fair = true;
    Custom::SeededRandom replay(ThreadSeed(o.seed, 0));
    std::array<Custom::Model::Cards, 10> deal;
    const SuitClasses classes;
    std::vector<ClassPlay> plays(classes.classes().size());
    for (std::int64_t round = 0; round < o.rounds; ++round) {
        // The replay must draw exactly as the simulator's fair deal does, or the run would meet
        // classes that were never filled in.
        DealFair(replay, deal);
        const Custom::Hand player(deal.data(), 5);
        // Classes that are not dealt keep empty counts, which does no harm as long as the
        // simulation deals these same hands. A class dealt twice is simply worked out again with
        // the same result.
        ClassPlay& play = plays[classes.classOfHand(HandRank(player))];
        play.counts = dealerCounts().Count(RisingFaces(player));
        play.decision = BestPlay::Decide(play.counts, player);
    }
    o.strategy = Strategy::Best;
    o.best = BestPlay::FromPlays(std::move(plays));
    const auto net = [](const SimulationResult& r) {
        return static_cast<std::int64_t>(r.antePlay.returned + r.superBonus.returned - r.antePlay.staked - r.superBonus.staked);
    };
    const SimulationResult best = Simulate(o);
    // Best has to fold at times and also use the third decision, so that the comparison covers
    // more than a single fixed choice.
    EXPECT_GT(best.decisions[0], 0);
    EXPECT_GT(best.decisions[2], 0);
    for (const Strategy fixed : {Strategy::Always1x, Strategy::Always3xWhenAllowed, Strategy::FoldBelowKQ}) {
        o.strategy = fixed;
        const SimulationResult other = Simulate(o);
        // Equal hand counts show that the strategy did not disturb the deals, so a difference in
        // net comes from the decisions.
        EXPECT_EQ(other.hands, best.hands) << "the same deals";
        // Best is chosen by expected value, which does not promise a win over any 5000 deals. The
        // fixed seed makes this result repeatable; another seed or round count could change it.
        EXPECT_GT(net(best), net(other)) << NameOf(fixed);
    }
}

} // namespace

/*
 * Goes through every five-card hand once and tallies its category and what two side bets pay on
 * it. The count step fills a Census; the table and JSON writers only format that result, so both
 * show the same numbers. Returns are kept as exact reduced fractions and turned into decimals for
 * display.
 */
#include "EnumerateCommand.h"

#include "cards/EveryHand.h"
#include "cards/HandStrength.h"
#include "cards/Scoring.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <numeric>

namespace sim {
namespace {

// Sets both the order of the report and which scores appear in it: a score absent from this list
// would be tallied but not shown.
constexpr std::array<int, 8> CategoryOrder{51, 31, 9, 5, 4, 3, 2, 0};

// Score 0 takes the default branch, as would any score without a case of its own.
const char* categoryName(int category) {
    switch (category) {
    case 51: return "FOUR OF A KIND";
    case 31: return "STRAIGHT FLUSH";
    case 9: return "THREE OF A KIND";
    case 5: return "FLUSH";
    case 4: return "STRAIGHT";
    case 3: return "TWO PAIR";
    case 2: return "PAIR";
    default: return "HIGH CARD";
    }
}

// Rows by factor, and the exact return: factors are whole or halves, so twice the sum of
// factor x hands is a whole number.
BetReturn returnOf(const std::map<float, std::int64_t, std::greater<>>& byFactor, std::int64_t hands) {
    BetReturn bet;
    std::int64_t doubled = 0;
    for (const auto& [factor, n] : byFactor) {
        bet.rows.push_back({factor, n});
        // Doubling makes 2.5 a whole 5 before the cast; a factor finer than a half would be cut
        // off.
        doubled += static_cast<std::int64_t>(factor * 2.0f) * n;
    }
    const std::int64_t denominator = 2 * hands;
    // Needs hands above 0. If 4 of 10 hands pay 2.5 and the rest nothing, 20 / 20 reduces to 1 /
    // 1. With no payouts at all the gcd is the denominator, giving 0 / 1.
    const std::int64_t divisor = std::gcd(doubled, denominator);
    bet.numerator = doubled / divisor;
    bet.denominator = denominator / divisor;
    return bet;
}

// The ordered JSON type keeps the keys in the order written here.
nlohmann::ordered_json betJson(const BetReturn& bet) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& row : bet.rows) rows.push_back({{"factor", row.factor}, {"hands", row.hands}});
    return {{"return", bet.value()}, {"numerator", bet.numerator}, {"denominator", bet.denominator}, {"payouts", rows}};
}

// The edge is the return less the stake, seen from the player: a return of 0.95 prints as
// -5.0000%.
std::string betLine(const char* name, const BetReturn& bet) {
    char line[160];
    std::snprintf(line, sizeof line, "%-12s %.8f  %lld/%lld  %+.4f%%\n", name, bet.value(), static_cast<long long>(bet.numerator),
                  static_cast<long long>(bet.denominator), (bet.value() - 1.0) * 100.0);
    return line;
}

} // namespace

Census EnumerateCommand::count() {
    // Indexed by score, so 52 slots reach the highest category, 51.
    std::array<std::int64_t, 52> byCategory{};
    // Sorted from the highest factor down, which becomes the order of the payout rows.
    std::map<float, std::int64_t, std::greater<>> queens, super;
    std::int64_t hands = 0;
    Custom::ForEveryHand([&](Custom::Hand hand) {
        ++hands;
        const int points = Custom::Scoring::CalculatePoints(hand);
        ++byCategory[static_cast<std::size_t>(points)];
        // Queens Up wins at a factor of 1 or more and is lost otherwise; the Super
        // Bonus wins above 0, else returns the stake unless the hand is high card.
        const int q = Custom::Scoring::CalculateQueensPoints(hand);
        // Losing scores are gathered under factor 0, so they still count as hands in the rows.
        ++queens[q >= 1 ? static_cast<float>(q) : 0.0f];
        const float s = Custom::Scoring::CalculateSuperPoints(hand);
        // A pair (score 2) without a bonus goes under 1, the stake returned; a high card (score 0)
        // without one goes under 0.
        ++super[s > 0 ? s : points != 0 ? 1.0f : 0.0f];
    });
    Census census;
    census.hands = hands;
    for (const int category : CategoryOrder) census.categories.emplace_back(category, byCategory[static_cast<std::size_t>(category)]);
    census.queensUp = returnOf(queens, hands);
    census.superBonus = returnOf(super, hands);
    return census;
}

std::string EnumerateCommand::table(const Census& census) {
    std::string out = "category  name              hands      share\n";
    char line[160];
    for (const auto& [category, n] : census.categories) {
        // Shares are taken of the hands actually counted, which must not be 0.
        std::snprintf(line, sizeof line, "%8d  %-16s %8lld  %8.4f%%\n", category, categoryName(category), static_cast<long long>(n),
                      100.0 * static_cast<double>(n) / static_cast<double>(census.hands));
        out += line;
    }
    std::snprintf(line, sizeof line, "%8s  %-16s %8lld\n\n", "", "all hands", static_cast<long long>(census.hands));
    out += line;
    out += "bet          return/unit  exact  player edge\n";
    out += betLine("Queens Up", census.queensUp);
    out += betLine("Super Bonus", census.superBonus);
    return out;
}

std::string EnumerateCommand::json(const Census& census) {
    nlohmann::ordered_json categories = nlohmann::ordered_json::array();
    for (const auto& [category, n] : census.categories)
        categories.push_back({{"category", category}, {"name", categoryName(category)}, {"hands", n}});
    const nlohmann::ordered_json doc{{"hands", census.hands},
                                     {"categories", categories},
                                     {"queens_up", betJson(census.queensUp)},
                                     {"super_bonus", betJson(census.superBonus)}};
    // Without an indent argument dump writes a single line, so the newline ends the whole
    // document.
    return doc.dump() + "\n";
}

// The report is built in full before any of it is written.
int EnumerateCommand::run(bool asJson, std::FILE* out) {
    const std::string text = asJson ? json(count()) : table(count());
    std::fwrite(text.data(), 1, text.size(), out);
    return 0;
}

} // namespace sim

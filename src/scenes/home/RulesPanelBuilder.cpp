/*
 * Lays out the rules of the game as fixed text: the round, the dealer and the hand order on the
 * left, the payout tables on the right. The strings are display text and take no part in settling
 * bets, so a change to the game's payouts has to be repeated here by hand. Only the spin-wheel
 * odds are put together from a constant the code shares.
 */
#include "scenes/home/RulesPanelBuilder.h"

#include "art/SpriteNames.h"
#include "platform/engine/Element.h"
#include "scenes/home/HomeStyle.h"
#include "profile/SpinWheelTurns.h"
#include "shell/HomeSceneRules.h"

#include <string>

namespace {

// Adjacent literals join into one string. There is no line break after "or better, ", so the last
// two pieces form a single paragraph that wraps to the label's width.
constexpr const char* HowToPlay =
    "Put chips on the ANTE: an equal SUPER BONUS bet goes with it. QUEENS UP is an optional side bet.\n"
    "You and the dealer get five cards each, and each side plays the best four-card hand in them.\n"
    "Seeing your cards, FOLD (losing the Ante and the Super Bonus) or PLAY 1X the Ante. With two pair or better, "
    "or a pair of Aces, you may PLAY 3X the Ante instead.";

constexpr const char* Dealer =
    "The dealer qualifies with King high or better.\n"
    "Dealer qualifies: if you win, Ante and Play each pay 1 to 1; a tie returns both; if the dealer wins, both are lost.\n"
    "Dealer does not qualify: the Ante is returned and the Play pays 1 to 1, unless the dealer's hand beats yours.";

// This order is the four-card one, where three of a kind ranks above a flush and a straight.
constexpr const char* Ranking =
    "1. FOUR OF A KIND\n2. STRAIGHT FLUSH\n3. THREE OF A KIND\n4. FLUSH\n5. STRAIGHT\n6. TWO PAIR\n7. PAIR\n8. HIGH CARD";

// Four aces come before four of a kind because they are the special case with the higher pay. Odds
// are winnings to stake, so 3 to 2 on a bet of 100 wins 150.
constexpr const char* SuperBonus =
    "FOUR ACES  200 to 1\nFOUR OF A KIND  30 to 1\nSTRAIGHT FLUSH  15 to 1\nTHREE OF A KIND  2 to 1\nFLUSH  3 to 2\n"
    "STRAIGHT  1 to 1\nPAIR, TWO PAIR  bet returned";

constexpr const char* QueensUp =
    "FOUR OF A KIND  50 to 1\nSTRAIGHT FLUSH  30 to 1\nTHREE OF A KIND  8 to 1\nFLUSH  4 to 1\nSTRAIGHT  3 to 1\n"
    "TWO PAIR  2 to 1\nQUEENS OR BETTER  1 to 1";

} // namespace

HomeSceneRules& RulesPanelBuilder::Build(engine::Element& parent) {
    using HS = HomeStyle;
    auto host = engine::Element::Create("RulesPanel", &parent);
    auto& rules = host->AddComponent<HomeSceneRules>();
    engine::Element& card = HS::PanelCard(rules, "Rules", "HOW TO PLAY", {1640, 940}, [&rules] { rules.OnUIButtonClick("back"); });

    auto text = HS::Group(&card, "RulesText");
    // Capturing by reference is fine here because the helper is used only inside Build; the back
    // handler above runs later and so captures just the component.
    const auto heading = [&](const char* name, const char* title, engine::Vec3 at, float width) {
        HS::Label(text.get(), name, title, at, {width, 44}, 30, HS::Gold, true, engine::TextAnchor::MiddleLeft);
    };
    // Headings and bodies share a left edge although their centres differ: -480 less half of 600
    // and -240 less half of 1080 are both -780. Changing a width means moving x by half as much.
    heading("BetsTitle", "THE ROUND", {-480, 330, 0}, 600);
    HS::Label(text.get(), "Bets", HowToPlay, {-240, 205, 0}, {1080, 200}, 25, HS::Cream, false, engine::TextAnchor::UpperLeft);
    heading("DealerTitle", "THE DEALER", {-480, 80, 0}, 600);
    HS::Label(text.get(), "Dealer", Dealer, {-240, -30, 0}, {1080, 170}, 25, HS::Cream, false, engine::TextAnchor::UpperLeft);
    heading("RankingTitle", "HANDS, BEST FIRST", {-480, -170, 0}, 600);
    HS::Label(text.get(), "Ranking", Ranking, {-480, -300, 0}, {600, 220}, 22, HS::Cream, false, engine::TextAnchor::UpperLeft);
    HS::Label(text.get(), "FlushNote", "A flush or straight is four cards:\nthe best four of your five play.", {-70, -250, 0},
              {420, 90}, 22, HS::Muted, false, engine::TextAnchor::UpperLeft);

    // The wheel draws its prize before it turns, every segment alike.
    const std::string segments = std::to_string(SpinWheelTurns::Segments);
    // The count comes from the wheel's own constant, so with 12 segments the text says 1 spin in
    // 12. That wording holds only while all segments are equally likely.
    HS::Label(text.get(), "WheelOdds", "SPIN WHEEL, once a day: each of its " + segments + " prizes comes up 1 spin in " + segments + ".",
              {-70, -360, 0}, {420, 90}, 22, HS::Muted, false, engine::TextAnchor::UpperLeft);

    // The column starts at x 330, 30 past the right edge of the round and dealer texts at 300.
    auto pays = HS::Picture(&card, "Payouts", {560, -40, 0}, {460, 760}, HS::Sprite(art::White, {460, 760}), {0, 0, 0, 0.28f});
    HS::Label(pays.get(), "SuperBonusTitle", "SUPER BONUS PAYS", {0, 340, 0}, {420, 44}, 30, HS::Gold, true);
    HS::Label(pays.get(), "SuperBonusPays", SuperBonus, {0, 170, 0}, {420, 280}, 24, HS::Cream);
    HS::Label(pays.get(), "QueensUpTitle", "QUEENS UP PAYS", {0, -20, 0}, {420, 44}, 30, HS::Gold, true);
    HS::Label(pays.get(), "QueensUpPays", QueensUp, {0, -190, 0}, {420, 280}, 24, HS::Cream);
    HS::Label(pays.get(), "PaysNote", "Super Bonus: no pair loses.", {0, -350, 0}, {420, 36}, 24, HS::Muted);
    return rules;
}

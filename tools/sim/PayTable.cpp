/*
 * Describes the payout rules as text by running the settlement on fixed inputs, so the text
 * changes when the results for those inputs do. The parts are the ante and play returns, the side
 * bets on a list of sample hands, and a hash over the outcomes of a fixed series of deals.
 * Altering the samples, stakes, seed or number of deals changes the text as well, even when the
 * rules stay the same.
 */
#include "PayTable.h"

#include "FairDeal.h"

#include "cards/CardNotation.h"
#include "cards/RoundSettlement.h"
#include "cards/SeededRandom.h"

#include <array>
#include <cstdio>

namespace sim {
namespace {

using Custom::RoundSettlement;

std::string build() {
    std::string text = "brindle pay table 1\nante+play";
    // Stakes of 1000 let fractional factors show in whole numbers: 2.5 becomes 2500.
    for (int o = 0; o < 5; ++o)
        for (const int play : {0, 1, 3})
            text += " " + std::to_string(RoundSettlement::AntePlayReturned(static_cast<Custom::AntePlayOutcome>(o), 1000, 1000 * play));
    text += "\nside bets (super, queens) per 1000:";
    for (const char* hand : {"As Ad Ah Ac 2s", "Ks Kd Kh Kc 2s", "9s 8s 7s 6s 2d", "As 4s 3s 2s 9d", "Ks Kd Kh 5c 5s", "Ks 9s 6s 4s 2d",
                             "9s 8d 7h 6c 2d", "As 4d 3h 2c 9d", "9s 9d 4h 4c 2s", "As Ad 7h 5c 2s", "Qs Qd 7h 5c 2s", "Js Jd 7h 5c 2s",
                             "Ks 9d 6h 4c 2s", "Qs 9d 6h 4c 2s"}) {
        const Custom::ParsedCards cards = Custom::CardNotation::ParseHand(hand, "pay table");
        text += " " + std::to_string(RoundSettlement::SettleSuperBonus(cards.cards, 1000).returned) + "/" +
                std::to_string(RoundSettlement::SettleQueensUp(cards.cards, 1000).returned) + "/" +
                std::to_string(RoundSettlement::PlayThreeAllowed(cards.cards));
    }
    // The showdown and qualification on a fixed set of deals: a change of the rules shows here.
    Custom::SeededRandom random(20240601);
    std::array<Custom::Model::Cards, 10> deal;
    std::string outcomes;
    for (int i = 0; i < 4096; ++i) {
        DealFair(random, deal);
        // One digit a deal, in dealing order. The dealer's five cards, from position 5 on, are
        // passed before the player's.
        outcomes += static_cast<char>('0' + static_cast<int>(RoundSettlement::JudgeAntePlay(Custom::Hand(deal.data() + 5, 5),
                                                                                             Custom::Hand(deal.data(), 5))));
    }
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(PayTable::Hash(outcomes)));
    return text + "\nshowdown fingerprint " + hash + "\n";
}

} // namespace

const std::string& PayTable::Text() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::string text = build();
    return text;
}

std::uint64_t PayTable::Hash(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        // The cast keeps the hash the same whether char is signed or not.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

} // namespace sim

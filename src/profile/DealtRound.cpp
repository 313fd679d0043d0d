/*
 * Turns a stored round back into one the table can resume, or into nothing. Load fetches the text,
 * Read parses it, and whyNot then checks the values against each other, since a text can parse and
 * still describe an impossible round. The first failed check gives the reason that is logged.
 * Store and Forget write and remove the same key that Load reads.
 */
#include "profile/DealtRound.h"

#include "cards/CardNotation.h"
#include "cards/GameValues.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 4> Spots{"AnteBox", "SuperBox", "QueensUp", "PlayBox"};

const DealtRoundBet* betOn(const DealtRound& round, std::string_view spot) {
    const auto it = std::find_if(round.bets.begin(), round.bets.end(), [&](const DealtRoundBet& b) { return b.spot == spot; });
    return it == round.bets.end() ? nullptr : &*it;
}

// Why the round cannot be played on; empty when it can.
std::string whyNot(const DealtRound& round) {
    // Must come first, because the table number indexes MaxValue further down.
    if (round.table < 0 || round.table >= Custom::GameValues::TableCount) return "no such table";
    const Custom::ParsedCards cards = Custom::CardNotation::Parse(round.cards, "round");
    if (!cards.error.empty() || cards.cards.size() != 10) return "not ten different cards";
    if (round.decision != DealtRound::Undecided && round.decision != DealtRound::Folded && round.decision != 1 && round.decision != 3)
        return "no such decision";
    // The three step bits add up to at most 7; a value of 5, for example, means Ante and Play as
    // well as Queens Up are paid.
    if (round.settled < 0 || round.settled > 7) return "no such settlement step";
    const std::int64_t tableMax = Custom::GameValues::MaxValue[static_cast<std::size_t>(round.table)];
    for (std::size_t i = 0; i < round.bets.size(); ++i) {
        const DealtRoundBet& bet = round.bets[i];
        if (std::find(Spots.begin(), Spots.end(), bet.spot) == Spots.end()) return "a bet on no spot";
        // betOn finds the first bet on a spot, so a second one on the same spot has a different
        // address.
        if (betOn(round, bet.spot) != &bet) return "two bets on one spot";
        // The limit leaves room for a Play of three times the Ante, and is applied to every spot
        // alike.
        if (bet.stake < 1 || bet.stake > 3 * tableMax) return "a stake out of range";
        if (bet.chips.empty() || std::any_of(bet.chips.begin(), bet.chips.end(), [](int k) { return k < 0 || k > 3; }))
            return "chips out of range";
    }
    const DealtRoundBet* ante = betOn(round, "AnteBox");
    if (!ante) return "no Ante";
    const DealtRoundBet* play = betOn(round, "PlayBox");
    const bool played = round.decision == 1 || round.decision == 3;
    // A Play bet must be there exactly when the decision is 1 or 3; an undecided or folded round
    // must have none.
    if (played != (play != nullptr)) return "a Play that does not match the decision";
    // With an Ante of 200 and a decision of 3, the Play must be 600.
    if (play && play->stake != ante->stake * round.decision) return "a Play that does not match the Ante";
    return {};
}

} // namespace

std::optional<DealtRound> DealtRound::Read(const std::string& text) {
    DealtRound round;
    if (const auto result = wire::FromJsonOverwrite(text, round); !result) {
        engine::Log::Warning("stored round not read: " + result.error());
        return std::nullopt;
    }
    if (const std::string why = whyNot(round); !why.empty()) {
        engine::Log::Warning("stored round not played on: " + why);
        return std::nullopt;
    }
    return round;
}

std::optional<DealtRound> DealtRound::Load() {
    const auto& store = platform::StoredSettings::instance();
    // Having no stored round is the normal case, so it is answered without a warning.
    if (!store.HasKey(StoredKey)) return std::nullopt;
    return Read(store.GetString(StoredKey));
}

void DealtRound::Store() const { platform::StoredSettings::instance().SetString(StoredKey, wire::ToJson(*this)); }

void DealtRound::Forget() {
    auto& store = platform::StoredSettings::instance();
    if (store.HasKey(StoredKey)) store.DeleteKey(StoredKey);
}

/*
 * Judges one poker hand, or a player's hand against a dealer's, and writes the findings as JSON or
 * as text. Both ways in follow the same path: parse the player, parse the dealer only if the
 * player could be read, refuse a card held by both, evaluate each side, compare the two, then
 * render into a string and write that. The first error ends the work with BadInput, and nothing is
 * rendered for a hand until its cards have passed. In line mode the results gather in a buffer
 * that must be flushed before an error is reported.
 */
#include "EvalCommand.h"

#include "cards/CardNotation.h"
#include "JsonText.h"

#include "cards/Rules.h"
#include "cards/Scoring.h"
#include "cards/ScoringCards.h"

#include <cstring>
#include <string_view>

namespace sim {
namespace {

// One side as a JSON object. The queens factor is written as an integer and the super factor
// through appendFactor, so readers see 3.0 rather than 3. An empty scoring list gives [].
void appendSide(std::string& out, const SideReport& side, bool dealer) {
    out += "{\"category\": ";
    out += std::to_string(side.category);
    out += ", \"name\": ";
    JsonText::appendString(out, side.name);
    out += ", \"queens\": ";
    out += std::to_string(side.queens);
    out += ", \"super\": ";
    JsonText::appendFactor(out, side.super);
    out += ", \"scoring\": [";
    for (std::size_t i = 0; i < side.scoring.size(); ++i) {
        if (i > 0) out += ", ";
        JsonText::appendString(out, Custom::CardNotation::Format(side.scoring[i]));
    }
    out += ']';
    if (dealer) out += side.qualifies ? ", \"qualifies\": true" : ", \"qualifies\": false";
    out += '}';
}

// The comparison's result code in words. The callers start from -1 when there is no dealer, and
// that falls to the default.
std::string showdownWords(int showdown) {
    switch (showdown) {
    case 0: return "dealer wins";
    case 1: return "player wins";
    case 2: return "tie";
    default: return "undecided";
    }
}

// The super factor is formatted into its own string first because appendFactor only appends to a
// buffer. The scoring cards are printed in the order the report holds them, with (none) standing
// in for an empty list.
void appendSideText(std::string& out, std::string_view label, Custom::Hand cards, const SideReport& side, bool dealer) {
    std::string factor;
    JsonText::appendFactor(factor, side.super);
    out += std::string(label) + "     " + Custom::CardNotation::Format(cards) + "\n";
    out += "  category   " + std::to_string(side.category) + " \"" + side.name + "\"\n";
    out += "  queens up  " + std::to_string(side.queens) + "\n";
    out += "  super      " + factor + "\n";
    out += "  scoring    " + (side.scoring.empty() ? std::string("(none)") : Custom::CardNotation::Format(side.scoring)) + "\n";
    if (dealer) out += std::string("  qualifies  ") + (side.qualifies ? "yes" : "no") + "\n";
}

void fail(std::FILE* err, const std::string& message) { std::fprintf(err, "brindle-sim: %s\n", message.c_str()); }

} // namespace

SideReport EvalCommand::evaluate(Custom::Hand hand) {
    SideReport side;
    // The category comes first because both the name and the scoring cards are worked out from it.
    side.category = Custom::Scoring::CalculatePoints(hand);
    side.name = Custom::Rules::CalculateNamePlus(side.category, hand);
    side.queens = Custom::Scoring::CalculateQueensPoints(hand);
    side.super = Custom::Scoring::CalculateSuperPoints(hand);
    side.scoring = Custom::ScoringCards::getCards(hand, side.category);
    side.qualifies = Custom::Rules::DealerQualify(hand);
    return side;
}

void EvalCommand::appendJson(std::string& out, const SideReport& player, const std::optional<SideReport>& dealer, int showdown) {
    out += "{\"player\": ";
    appendSide(out, player, false);
    if (dealer) {
        out += ", \"dealer\": ";
        appendSide(out, *dealer, true);
        out += ", \"showdown\": ";
        out += std::to_string(showdown);
    }
    out += '}';
}

std::string EvalCommand::text(Custom::Hand player, const SideReport& report,
                              const std::optional<std::pair<Custom::CardList, SideReport>>& dealer, int showdown) {
    std::string out;
    appendSideText(out, "player", player, report, false);
    if (dealer) {
        appendSideText(out, "dealer", dealer->first, dealer->second, true);
        out += "showdown     " + std::to_string(showdown) + " (" + showdownWords(showdown) + ")\n";
    }
    return out;
}

int EvalCommand::run(const std::string& player, const std::optional<std::string>& dealer, bool json, std::FILE* out, std::FILE* err) {
    const Custom::ParsedCards p = Custom::CardNotation::ParseHand(player, "player");
    std::optional<Custom::ParsedCards> d;
    std::string error = p.error;
    // The dealer's text is parsed only when the player's gave no error, so with two bad hands the
    // player's error is the one shown. Shared cards are looked for only once both hands have
    // parsed.
    if (error.empty() && dealer) {
        d = Custom::CardNotation::ParseHand(*dealer, "dealer");
        error = d->error.empty() ? Custom::CardNotation::SharedCardError(p.cards, d->cards) : d->error;
    }
    if (!error.empty()) {
        fail(err, error);
        return BadInput;
    }
    const SideReport playerSide = evaluate(p.cards);
    std::optional<SideReport> dealerSide;
    // Stays -1 without a dealer; neither output form prints the showdown in that case.
    int showdown = -1;
    if (d) {
        dealerSide = evaluate(d->cards);
        // The dealer's cards go first; showdownWords reads the result as 0 for the dealer and 1
        // for the player, so swapping the arguments would turn the winner round.
        showdown = Custom::Rules::CalculateScoreBankervsPlayer(d->cards, p.cards);
    }
    std::string output;
    if (json) {
        appendJson(output, playerSide, dealerSide, showdown);
        output += '\n';
    } else {
        std::optional<std::pair<Custom::CardList, SideReport>> dealerText;
        if (d) dealerText.emplace(d->cards, *dealerSide);
        output = text(p.cards, playerSide, dealerText, showdown);
    }
    std::fwrite(output.data(), 1, output.size(), out);
    return 0;
}

int EvalCommand::runLines(std::FILE* in, std::FILE* out, std::FILE* err) {
    std::string buffer;
    buffer.reserve(1 << 16);
    std::string line;
    long number = 0;
    bool ended = false;
    // Hands the gathered lines to the stream and empties the string.
    const auto flush = [&] {
        std::fwrite(buffer.data(), 1, buffer.size(), out);
        buffer.clear();
    };
    while (!ended) {
        // Read one line of any length, every byte of it: a NUL is bad input, not the line's end.
        line.clear();
        // The character is kept in an int so that EOF stays distinct from byte 0xFF. getc_unlocked
        // skips the lock on each byte, which requires that no other thread uses this stream
        // meanwhile.
        for (int c; (c = getc_unlocked(in)) != EOF;) {
            line += static_cast<char>(c);
            if (c == '\n') break;
        }
        // A last line without a newline is still judged, and the loop stops after it. An empty
        // line here means the input ended right after a newline, or had nothing at all.
        ended = line.empty() || line.back() != '\n';
        if (ended && line.empty()) break;
        // Counted before blank lines are skipped, so the number in an error matches the line in
        // the input.
        ++number;
        if (line.find('\0') != std::string::npos) {
            // Results of the earlier good lines go out before the error is reported, so stopping
            // here loses none of them.
            flush();
            std::fflush(out);
            fail(err, "line " + std::to_string(number) + ": a NUL byte is not part of any hand");
            return BadInput;
        }
        if (line.find_first_not_of(" \t\r\n") == std::string::npos) continue;
        // Without a bar this is npos, and substr then takes the whole line as the player's hand.
        // Only the first bar splits; a second one stays in the dealer's text.
        const auto bar = line.find('|');
        const std::string_view all(line);
        const Custom::ParsedCards p = Custom::CardNotation::ParseHand(all.substr(0, bar), "player");
        std::optional<Custom::ParsedCards> d;
        std::string error = p.error;
        if (error.empty() && bar != std::string::npos) {
            d = Custom::CardNotation::ParseHand(all.substr(bar + 1), "dealer");
            error = d->error.empty() ? Custom::CardNotation::SharedCardError(p.cards, d->cards) : d->error;
        }
        if (!error.empty()) {
            flush();
            std::fflush(out);
            fail(err, "line " + std::to_string(number) + ": " + error);
            return BadInput;
        }
        const SideReport playerSide = evaluate(p.cards);
        std::optional<SideReport> dealerSide;
        int showdown = -1;
        if (d) {
            dealerSide = evaluate(d->cards);
            showdown = Custom::Rules::CalculateScoreBankervsPlayer(d->cards, p.cards);
        }
        appendJson(buffer, playerSide, dealerSide, showdown);
        buffer += '\n';
        // The limit is 65536 - 1024 = 64512 bytes, which leaves at least 1024 of the reserved
        // bytes for the next object. A longer one merely makes the string grow.
        if (buffer.size() > (1 << 16) - 1024) flush();
    }
    flush();
    return 0;
}

} // namespace sim

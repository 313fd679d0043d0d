/*
 * Holds the non-template half of the card utilities: the shared random source, draws that avoid
 * one value, comma-separated text parsing and short chip amounts. Draws made without an explicit
 * source go through random(), which reads the class-wide source that SetRandom replaces, so
 * installing a source affects later draws everywhere. The four display forms differ only in which
 * units they offer; each picks a unit by magnitude and leaves rounding and layout to one shared
 * helper.
 */
#include "cards/CSharpExtensions.h"

#include "cards/RangeDraw.h"
#include "cards/SeededRandom.h"

#include <charconv>

namespace Custom {
namespace {

constexpr std::uint64_t Thousand = 1000;
constexpr std::uint64_t Million = 1000 * Thousand;
constexpr std::uint64_t Billion = 1000 * Million;
constexpr std::uint64_t Trillion = 1000 * Billion;

// Subtracts in unsigned arithmetic because negating the lowest int64 as a signed value would
// overflow; here it gives 2^63.
std::uint64_t magnitude(std::int64_t num) {
    return num < 0 ? 0 - static_cast<std::uint64_t>(num) : static_cast<std::uint64_t>(num);
}

// The amount over `scale`, rounded to hundredths with halves away from zero, trailing zero
// decimals dropped. Integer arithmetic throughout, so no amount suffers binary rounding.
std::string scaled(std::int64_t num, std::uint64_t scale, char letter) {
    const std::uint64_t m = magnitude(num);
    // Whole units and remainder are multiplied by 100 separately, since m * 100 could exceed 64
    // bits. Adding scale / 2 rounds halves up: 1995000 in millions gives 100 + 100 = 200, printed
    // as "2M".
    const std::uint64_t hundredths = m / scale * 100 + (m % scale * 100 + scale / 2) / scale;
    std::string text = num < 0 ? "-" : "";
    text += std::to_string(hundredths / 100);
    const std::uint64_t fraction = hundredths % 100;
    if (fraction != 0) {
        text += '.';
        // The tens digit is written even when zero, so 1050000 in millions reads "1.05M", while 50
        // hundredths shorten to ".5".
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    text += letter;
    return text;
}

} // namespace

RandomSource& CSharpExtensions::random() { return *source_.get(); }

void CSharpExtensions::SetRandom(std::shared_ptr<RandomSource> source) {
    // Null never reaches source_ here. Random::SetInstance handles null itself and returns to the
    // default seed instead.
    source_ = source ? std::move(source) : std::make_shared<SeededRandom>(SeededRandom::seedFromDevice());
}

std::shared_ptr<RandomSource> CSharpExtensions::defaultSource() { return std::make_shared<SeededRandom>(); }

int CSharpExtensions::GenerateRandom(int i, int count, RandomSource& source) {
    return detail::drawOtherThan(i, count, checkIfSame, source);
}

int CSharpExtensions::GenerateRandom(int i, int count) { return GenerateRandom(i, count, random()); }

std::optional<std::vector<int>> CSharpExtensions::toIntArray(std::string_view str) {
    std::vector<int> values;
    for (;;) {
        const std::size_t comma = str.find(',');
        std::string_view piece = str.substr(0, comma);
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
        while (!piece.empty() && blank(piece.front())) piece.remove_prefix(1);
        while (!piece.empty() && blank(piece.back())) piece.remove_suffix(1);
        // std::from_chars accepts a minus but no plus, so the plus is removed first; without the
        // check after it, "+-5" would pass as -5.
        if (!piece.empty() && piece.front() == '+') {
            piece.remove_prefix(1);
            if (!piece.empty() && piece.front() == '-') return std::nullopt;
        }
        int value = 0;
        const char* end = piece.data() + piece.size();
        const auto [stop, error] = std::from_chars(piece.data(), end, value);
        // Comparing stop with end rejects trailing characters such as "12x"; the error code covers
        // non-numbers and values outside int.
        if (piece.empty() || error != std::errc() || stop != end) return std::nullopt;
        values.push_back(value);
        if (comma == std::string_view::npos) return values;
        str.remove_prefix(comma + 1);
    }
}

std::vector<std::string> CSharpExtensions::toStrArray(std::string_view str) {
    // Starts with one piece, so empty text yields one empty string. Quotes do not protect commas:
    // "a,b" in quotes still becomes a and b.
    std::vector<std::string> pieces(1);
    for (const char c : str) {
        if (c == ',') pieces.emplace_back();
        else if (c != '"') pieces.back() += c;
    }
    return pieces;
}

std::string CSharpExtensions::ToKMB(std::int64_t num) {
    const std::uint64_t m = magnitude(num);
    // Units are tested from the largest down, so the first match wins: 1234567 gives "1.23M", and
    // 2500000000000 stays "2500B".
    if (m >= Billion) return scaled(num, Billion, 'B');
    if (m >= Million) return scaled(num, Million, 'M');
    if (m >= Thousand) return scaled(num, Thousand, 'K');
    return std::to_string(num);
}

std::string CSharpExtensions::ToMBT(std::int64_t num) {
    const std::uint64_t m = magnitude(num);
    if (m >= Trillion) return scaled(num, Trillion, 'T');
    if (m >= Billion) return scaled(num, Billion, 'B');
    if (m >= Million) return scaled(num, Million, 'M');
    return std::to_string(num);
}

std::string CSharpExtensions::ToKMBT(std::int64_t num) {
    const std::uint64_t m = magnitude(num);
    if (m >= Trillion) return scaled(num, Trillion, 'T');
    if (m >= Billion) return scaled(num, Billion, 'B');
    if (m >= Million) return scaled(num, Million, 'M');
    if (m >= Thousand) return scaled(num, Thousand, 'K');
    return std::to_string(num);
}

std::string CSharpExtensions::ToBT(std::int64_t num) {
    const std::uint64_t m = magnitude(num);
    if (m >= Trillion) return scaled(num, Trillion, 'T');
    if (m >= Billion) return scaled(num, Billion, 'B');
    return std::to_string(num);
}

} // namespace Custom

// Card text as the simulator's operators type it: what reads writes back and reads the same.
#include "cards/CardNotation.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    // Only the formatted texts are compared, so an input spelled differently from what Format
    // writes still passes as long as its card survives the trip.
    if (const auto card = Custom::CardNotation::ParseCard(text)) {
        const auto again = Custom::CardNotation::ParseCard(Custom::CardNotation::Format(*card));
        FUZZ_CHECK(again && Custom::CardNotation::Format(*again) == Custom::CardNotation::Format(*card));
    }
    const auto parsed = Custom::CardNotation::Parse(text, "player");
    // Parsing is all or nothing: an error leaves no cards behind, so parsed.cards can still go to
    // SharedCardError below after a failed Parse.
    FUZZ_CHECK(parsed.error.empty() || parsed.cards.empty());
    if (parsed.error.empty()) {
        const std::string written = Custom::CardNotation::Format(parsed.cards);
        const auto again = Custom::CardNotation::Parse(written, "player");
        FUZZ_CHECK(again.error.empty() && Custom::CardNotation::Format(again.cards) == written);
    }
    const auto hand = Custom::CardNotation::ParseHand(text, "dealer");
    if (hand.error.empty()) {
        // A hand without an error has exactly five cards, while Parse sets no count that is
        // checked here.
        FUZZ_CHECK(hand.cards.size() == 5);
        (void)Custom::CardNotation::SharedCardError(hand.cards, parsed.cards);
    }
    return 0;
}

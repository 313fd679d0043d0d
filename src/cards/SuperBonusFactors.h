#pragma once
// The Super Bonus factors (total returns, stake included), written once for Scoring and
// ScoringCards.

namespace Custom {

struct SuperBonusFactors {
    static constexpr float SUPERFOURACES = 201.0f;
    static constexpr float SUPERFOUROFAKIND = 31.0f;
    static constexpr float SUPERSTRAIGHTFLUSH = 16.0f;
    static constexpr float SUPERTHREEOFAKIND = 3.0f;
    static constexpr float SUPERFLUSH = 2.5f;
    static constexpr float SUPERSTRAIGHT = 2.0f;
};

} // namespace Custom

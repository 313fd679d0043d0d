#pragma once
// The hand category codes, written once: Scoring, ScoringCards and FindCards all take them from
// here. Larger is better, so categories compare as plain integers; the codes are also the
// Queens Up factors.

namespace Custom {

struct HandCategories {
    static constexpr int FOUROFAKIND = 51;
    static constexpr int STRAIGHTFLUSH = 31;
    static constexpr int THREEOFAKIND = 9;
    static constexpr int FLUSH = 5;
    static constexpr int STRAIGHT = 4;
    static constexpr int TWOPAIR = 3;
    static constexpr int PAIR = 2;
};

} // namespace Custom

#pragma once
// The random draws the rules need, in the engine's ranges. Injectable so a test can force
// a draw and a seed can replay a reported deal.

namespace Custom {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Range(int minInclusive, int maxExclusive) = 0;        // whole number, upper bound excluded; min when the range is empty
    virtual float Range(float minInclusive, float maxInclusive) = 0;  // float, both ends included
};

} // namespace Custom

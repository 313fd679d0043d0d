#pragma once
// The one "draw a value unlike the last one" step that the deal's slot draws and the general
// utility share, written once so both stop on a degenerate source instead of spinning.
#include "cards/RandomSource.h"

namespace Custom::detail {

// Uniform in [low, high) but never `excluded`, as long as the range holds another value.
// A range with no other value gives `low`. A source that keeps returning the excluded value
// (a scripted one) gets the next value of the range after a bounded number of redraws.
template <class Source>
int drawOtherThan(int low, int high, int excluded, Source& source) {
    if (high <= low || (high - low == 1 && low == excluded)) return low;
    constexpr int maxRedraws = 64;
    for (int draw = 0; draw < maxRedraws; ++draw) {
        const int value = source.Range(low, high);
        if (value != excluded) return value;
    }
    if (excluded >= low && excluded + 1 < high) return excluded + 1;
    return low != excluded ? low : low + 1; // the range holds at least two values here
}

} // namespace Custom::detail

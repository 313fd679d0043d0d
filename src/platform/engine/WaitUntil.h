#pragma once
// `co_await WaitUntil{pred}`: continue at once when pred() holds, else resume in the first
// routine step in which it holds (checked once per frame).
#include <functional>

namespace engine {

struct WaitUntil {
    std::function<bool()> predicate;
};

} // namespace engine

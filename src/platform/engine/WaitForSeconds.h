#pragma once
// `co_await WaitForSeconds{s}`: resume once s seconds of game time (scaled) have passed.

namespace engine {

struct WaitForSeconds {
    double seconds = 0;
};

} // namespace engine

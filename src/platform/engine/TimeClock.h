#pragma once
// Which clock a timed wait reads: game time (scaled by the time scale) or real time.

namespace engine {

enum class TimeClock { Game, Real };

} // namespace engine

#pragma once
// `co_await NextFrame{}`: resume in the routine step of the next frame.

namespace engine {

struct NextFrame {};

} // namespace engine

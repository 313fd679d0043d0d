#pragma once
// `co_await EndOfFrame{}`: resume in the end-of-frame step, after every routine of this frame
// (of the next frame when awaited from the end-of-frame step itself).

namespace engine {

struct EndOfFrame {};

} // namespace engine

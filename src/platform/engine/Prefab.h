#pragma once
// A template copied at run time: a function that builds a fresh subtree each time it is called.
#include <functional>
#include <memory>

namespace engine {

class Element;
using Prefab = std::function<std::shared_ptr<Element>()>;

} // namespace engine

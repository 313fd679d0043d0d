#include "platform/Reachability.h"

#include "platform/SwitchReachability.h"

#include <utility>

namespace platform {
namespace {

std::shared_ptr<Reachability>& current() {
    static std::shared_ptr<Reachability> reachability = std::make_shared<SwitchReachability>(true);
    return reachability;
}

} // namespace

Reachability& Reachability::instance() { return *current(); }

void Reachability::setInstance(std::shared_ptr<Reachability> reachability) {
    if (reachability) current() = std::move(reachability);
    else reset();
}

void Reachability::reset() { current() = std::make_shared<SwitchReachability>(true); }

} // namespace platform

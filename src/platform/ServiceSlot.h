#pragma once
// The process-wide slot behind a service's `instance()`: always filled, by the service's test
// stand-in until the composition root installs the real one; setting nullptr or resetting puts a
// fresh stand-in back.
#include <memory>
#include <utility>

namespace platform {

template <class Interface, class StandIn>
class ServiceSlot {
public:
    static Interface& get() { return *slot(); }
    static void set(std::shared_ptr<Interface> service) { slot() = service ? std::move(service) : fresh(); }
    static void reset() { slot() = fresh(); }

private:
    static std::shared_ptr<Interface> fresh() { return std::make_shared<StandIn>(); }
    static std::shared_ptr<Interface>& slot() {
        static std::shared_ptr<Interface> current = fresh();
        return current;
    }
};

} // namespace platform

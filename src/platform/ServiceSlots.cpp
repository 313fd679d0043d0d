#include "platform/ServiceSlots.h"

namespace platform {
namespace {

// A function's own static: slots list themselves during static initialisation, in any order.
std::vector<ServiceSlots::Slot>& All() {
    static std::vector<ServiceSlots::Slot> slots;
    return slots;
}

} // namespace

bool ServiceSlots::List(Slot slot) {
    All().push_back(slot);
    return true;
}

std::vector<std::string> ServiceSlots::Empty() {
    std::vector<std::string> names;
    for (const Slot& slot : All())
        if (!slot.filled()) names.push_back(slot.name());
    return names;
}

void ServiceSlots::ResetAll() {
    for (const Slot& slot : All()) slot.reset();
}

} // namespace platform

#pragma once
// Every device-service slot of the program, listed by the slot itself when its service's .cpp is
// linked in: the start checks that none is empty, and tests empty them all between tests.
#include <string>
#include <vector>

namespace platform {

class ServiceSlots {
public:
    struct Slot {
        std::string (*name)();
        bool (*filled)();
        void (*reset)();
    };

    static bool List(Slot slot);                   // for ServiceSlot<>; returns true
    static std::vector<std::string> Empty();       // the names of the slots nothing is installed in
    static void ResetAll();                         // empties every slot
};

} // namespace platform

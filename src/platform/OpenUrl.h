#pragma once
// Opens an address in the device's browser or store.
#include "platform/ServiceSlot.h"

#include <memory>
#include <string>

namespace platform {

// instance() is the process-wide opener, empty until one is installed.
class OpenUrl : public ServiceSlot<OpenUrl> {
public:
    virtual ~OpenUrl() = default;
    virtual void Open(const std::string& address) = 0;
};

} // namespace platform

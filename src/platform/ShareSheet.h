#pragma once
// The device's share sheet: offers a subject and a text to whatever the player shares with.
#include "platform/ServiceSlot.h"

#include <memory>
#include <string>

namespace platform {

// instance() is the process-wide sheet, empty until one is installed.
class ShareSheet : public ServiceSlot<ShareSheet> {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::string& subject, const std::string& text) = 0;
};

} // namespace platform

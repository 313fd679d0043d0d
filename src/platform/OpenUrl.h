#pragma once
// Opens an address in the device's browser or store.
#include "platform/ServiceSlot.h"

#include <memory>
#include <string>

namespace platform {

class RecordingOpenUrl;

// instance() is the process-wide opener; a fresh process has a recorder.
class OpenUrl : public ServiceSlot<OpenUrl, RecordingOpenUrl> {
public:
    virtual ~OpenUrl() = default;
    virtual void Open(const std::string& address) = 0;
};

} // namespace platform

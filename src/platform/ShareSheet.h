#pragma once
// The device's share sheet: offers a subject and a text to whatever the player shares with.
#include "platform/ServiceSlot.h"

#include <memory>
#include <string>

namespace platform {

class RecordingShareSheet;

// instance() is the process-wide sheet; a fresh process has a recorder.
class ShareSheet : public ServiceSlot<ShareSheet, RecordingShareSheet> {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::string& subject, const std::string& text) = 0;
};

} // namespace platform

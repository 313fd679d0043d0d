#pragma once
// The device's share sheet: offers a subject and a text to whatever the player shares with.
#include <memory>
#include <string>

namespace platform {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::string& subject, const std::string& text) = 0;

    // The process-wide sheet; a fresh process has a recorder.
    static ShareSheet& instance();
    static void setInstance(std::shared_ptr<ShareSheet> sheet); // nullptr: reset
    static void reset();
};

} // namespace platform

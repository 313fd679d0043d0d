#pragma once
// Opens an address in the device's browser or store.
#include <memory>
#include <string>

namespace platform {

class OpenUrl {
public:
    virtual ~OpenUrl() = default;
    virtual void Open(const std::string& address) = 0;

    // The process-wide opener; a fresh process has a recorder.
    static OpenUrl& instance();
    static void setInstance(std::shared_ptr<OpenUrl> opener); // nullptr: reset
    static void reset();
};

} // namespace platform

#pragma once
// Opens an address with the desktop's xdg-open, started without a shell so the address is one
// argument whatever it holds; only http and https addresses are passed on.
#include "platform/OpenUrl.h"

#include <sys/types.h>

#include <vector>

namespace platform {

class SystemOpenUrl : public OpenUrl {
public:
    void Open(const std::string& address) override;

private:
    std::vector<pid_t> children_; // started and not yet reaped
};

} // namespace platform

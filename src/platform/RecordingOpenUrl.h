#pragma once
// An opener that only remembers the addresses (tests, and runs without a desktop).
#include "platform/OpenUrl.h"

#include <string>
#include <vector>

namespace platform {

class RecordingOpenUrl : public OpenUrl {
public:
    void Open(const std::string& address) override { opened.push_back(address); }

    std::vector<std::string> opened;
};

} // namespace platform

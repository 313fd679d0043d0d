#pragma once
// A share sheet that only remembers what it was offered (tests, and machines without one).
#include "platform/ShareSheet.h"

#include <string>
#include <vector>

namespace platform {

class RecordingShareSheet : public ShareSheet {
public:
    struct Shared {
        std::string subject;
        std::string text;
    };

    void Share(const std::string& subject, const std::string& text) override { shared.push_back({subject, text}); }

    std::vector<Shared> shared;
};

} // namespace platform

#pragma once
// The desktop's share sheet: the invitation goes to the diagnostic log, from where the player
// can pass it on.
#include "platform/ShareSheet.h"

namespace platform {

class LoggingShareSheet : public ShareSheet {
public:
    void Share(const std::string& subject, const std::string& text) override;
};

} // namespace platform

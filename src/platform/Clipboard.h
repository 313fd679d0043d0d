#pragma once
// The desktop's clipboard: the game puts a text on it for the player to paste elsewhere.
#include "platform/ServiceSlot.h"

#include <string>

namespace platform {

// instance() is the process-wide clipboard, empty until one is installed (the window's, or none
// for the console).
class Clipboard : public ServiceSlot<Clipboard> {
public:
    virtual ~Clipboard() = default;
    // True when the text is now on a clipboard other programs read.
    virtual bool SetText(const std::string& text) = 0;
};

} // namespace platform

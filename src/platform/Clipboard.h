#pragma once
// The desktop's clipboard: the game puts a text on it for the player to paste elsewhere.
#include "platform/ServiceSlot.h"

#include <string>

namespace platform {

class RecordingClipboard;

// instance() is the process-wide clipboard; a fresh process (and the console) has a recorder
// that reaches no other program.
class Clipboard : public ServiceSlot<Clipboard, RecordingClipboard> {
public:
    virtual ~Clipboard() = default;
    // True when the text is now on a clipboard other programs read.
    virtual bool SetText(const std::string& text) = 0;
};

} // namespace platform

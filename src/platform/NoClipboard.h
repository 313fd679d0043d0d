#pragma once
// Where no clipboard is (the console, a run without a display): nothing is put anywhere, and the
// caller is told so, so that it shows the text another way.
#include "platform/Clipboard.h"

namespace platform {

class NoClipboard : public Clipboard {
public:
    bool SetText(const std::string&) override { return false; }
};

} // namespace platform

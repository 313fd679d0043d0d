#pragma once
// A clipboard that remembers what it was given. It reaches no other program unless a test says
// it stands for one.
#include "platform/Clipboard.h"

#include <string>
#include <vector>

namespace platform {

class RecordingClipboard : public Clipboard {
public:
    bool SetText(const std::string& text) override {
        copied.push_back(text);
        return sharedWithOtherPrograms;
    }

    std::vector<std::string> copied;
    bool sharedWithOtherPrograms = false;
};

} // namespace platform

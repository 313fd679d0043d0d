#pragma once
// The window's clipboard, SDL's: what the game copies can be pasted in any other program.
// Lives while the window's SDL video runs.
#include "platform/Clipboard.h"

namespace sdl {

class SdlClipboard : public platform::Clipboard {
public:
    bool SetText(const std::string& text) override;
};

} // namespace sdl

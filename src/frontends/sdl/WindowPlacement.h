#pragma once
// Where the window was and how big, kept in a small text file of the data directory so the
// next start opens it as the player left it. The size and position are those of the window
// when it was last not full screen, so leaving full screen at the next start restores them.
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <span>

namespace sdl {

struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullScreen = false;

    static constexpr const char* FileName = "window.ini";

    // nullopt when the file is missing or does not hold a usable placement.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& file);
    bool Save(const std::filesystem::path& file) const; // false when it cannot be written

    // The placement to open with on these displays: a saved position whose window touches no
    // display is replaced by one centred on the first display (shrunk to fit it when bigger).
    WindowPlacement fittedTo(std::span<const SDL_Rect> displays) const;
    bool centred = false; // set by fittedTo when the saved position was dropped
};

} // namespace sdl

/*
 * Stores the placement as key=value lines and adapts it to the displays found at the next start.
 * Load insists on position and size but tolerates damaged or unknown lines, Save replaces the file
 * in one step, and fittedTo returns an adjusted copy.
 */
#include "frontends/sdl/WindowPlacement.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace sdl {

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::map<std::string, long> values;
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        try {
            std::size_t used = 0;
            const std::string number = line.substr(eq + 1);
            const long v = std::stol(number, &used);
            // The whole value must be a number: "800px" parses as 800 but uses 3 of 5 characters,
            // so it is dropped. A repeated key takes its last good value.
            if (used == number.size()) values[line.substr(0, eq)] = v;
        } catch (const std::exception&) {
            // a damaged line is skipped; the keys it held fall back below
        }
    }
    for (const char* key : {"x", "y", "width", "height"})
        if (!values.contains(key)) return std::nullopt;
    // A long can be wider than an int; the limit also keeps later sums of position and size from
    // overflowing. 5000000 becomes 100000.
    auto clampInt = [](long v) { return static_cast<int>(std::clamp(v, -100000L, 100000L)); };
    WindowPlacement p;
    p.x = clampInt(values["x"]);
    p.y = clampInt(values["y"]);
    p.width = clampInt(values["width"]);
    p.height = clampInt(values["height"]);
    p.fullScreen = values.contains("fullscreen") && values["fullscreen"] != 0;
    if (p.width < 1 || p.height < 1) return std::nullopt;
    return p;
}

bool WindowPlacement::Save(const std::filesystem::path& file) const {
    // Written beside and renamed over, so a crash mid-write leaves the last placement whole.
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) return false;
        out << "x=" << x << "\ny=" << y << "\nwidth=" << width << "\nheight=" << height << "\nfullscreen=" << (fullScreen ? 1 : 0)
            << "\n";
        // Flushing brings out a write error, such as a full disk, before the old file is replaced.
        // The scope then closes the stream ahead of the rename.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

WindowPlacement WindowPlacement::fittedTo(std::span<const SDL_Rect> displays) const {
    WindowPlacement p = *this;
    p.centred = false;
    // With no displays to compare against, the saved position is kept.
    if (displays.empty()) return p;
    const SDL_Rect window{x, y, width, height};
    const bool visible = std::any_of(displays.begin(), displays.end(), [&](const SDL_Rect& d) {
        SDL_Rect overlap;
        // at least a title bar's worth of the window must be on the display to be reachable
        return SDL_IntersectRect(&window, &d, &overlap) == SDL_TRUE && overlap.w >= 64 && overlap.h >= 32;
    });
    // On a 1920x1080 display at 0,0, a lost 2560x600 window becomes 1920 wide and is placed at x =
    // 0, y = (1080 - 600) / 2 = 240.
    if (!visible) {
        const SDL_Rect& home = displays.front();
        p.width = std::min(p.width, home.w);
        p.height = std::min(p.height, home.h);
        p.x = home.x + (home.w - p.width) / 2;
        p.y = home.y + (home.h - p.height) / 2;
        p.centred = true;
    }
    return p;
}

} // namespace sdl

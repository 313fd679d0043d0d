#pragma once
// The game's two faces (DejaVu Sans and its bold) opened at each pixel size asked for, the
// least recently used sizes closed beyond a limit. Also lends its glyphs to the procedural art
// as plain coverage masks, so lettering on chips and cards matches the interface text.
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace sdl {

class FontLibrary {
public:
    static constexpr const char* RegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Coverage of one line of text, row by row, for pictures painted in memory.
    struct Coverage {
        int width = 0, height = 0;
        std::vector<std::uint8_t> alpha;
    };

    explicit FontLibrary(std::string regularPath = RegularPath, std::string boldPath = BoldPath, std::size_t openLimit = 24);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    TTF_Font* font(int pixelSize, bool bold);          // nullptr when the face cannot be opened
    Coverage coverage(std::string_view text, int pixelSize, bool bold);
    bool available();                                   // the regular face opens
    std::size_t openCount() const { return open_.size(); }

private:
    struct Open {
        int size;
        bool bold;
        TTF_Font* font;
    };

    std::string regularPath_, boldPath_;
    std::size_t openLimit_;
    std::list<Open> open_; // most recently used first
    bool warned_ = false;
};

} // namespace sdl

#pragma once
// The game in a resizable, HiDPI-aware window titled with the game's name: each frame takes
// the window's events, ticks the engine, draws what changed and presents, paced by vsync or,
// without it, capped at 60 frames a second. Nothing in the loop waits on the network or the
// disk: downloads are polled by the engine and pictures are painted in memory.
#include "frontends/sdl/FontLibrary.h"
#include "frontends/sdl/PicturePainter.h"
#include "platform/engine/FrontEnd.h"

#include <memory>
#include <string>

namespace sdl {

class WindowFrontEnd : public engine::FrontEnd {
public:
    struct Options {
        std::string title = "Brindle Poker";
        int width = 0, height = 0;          // 0: a 16:9 window that fits the desktop
        bool vsync = true;
        int maxFps = 60;
        bool software = false;              // SDL's software renderer even with a GPU
        PicturePainter painter;             // the game's art
        std::shared_ptr<FontLibrary> fonts; // made here when empty
    };

    explicit WindowFrontEnd(Options options);
    int run(engine::Engine& engine) override;

    // Whether a window can be opened here (a display and a video driver that is not a dummy).
    static bool displayAvailable();

private:
    Options options_;
};

} // namespace sdl

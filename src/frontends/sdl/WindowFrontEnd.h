#pragma once
// The game in a resizable, HiDPI-aware window titled with the game's name: each frame takes
// the window's events, ticks the engine, draws what changed and presents it (into the window's
// own surface by default: WindowPresenter), capped at 60 frames a second. Nothing in the loop
// waits on the network or the disk: downloads are polled by the engine and pictures are
// painted in memory.
//
// Window manners: F11 toggles full screen; the placement (size, position, full screen) is read
// at start and written at the end; the close button is the back key (the game asks its exit
// question) and a second close within the question's life, or SIGINT/SIGTERM/SIGHUP, quits the
// game so it saves; losing the focus (or being minimised) pauses the game and its sound.
#include "frontends/sdl/FontLibrary.h"
#include "frontends/sdl/KeyBinding.h"
#include "frontends/sdl/PicturePainter.h"
#include "frontends/sdl/WindowPresenter.h"
#include "platform/engine/FrontEnd.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace sdl {

class WindowFrontEnd : public engine::FrontEnd {
public:
    struct Options {
        std::string title = "Brindle Poker";
        int width = 0, height = 0;          // 0: the remembered size, else a 16:9 window that fits the desktop
        bool vsync = true;
        int maxFps = 60;
        WindowPresenter::Drawing drawing = WindowPresenter::Drawing::Surface;
        PicturePainter painter;             // the game's art
        std::string iconPicture;            // the painter's picture for the window's icon; empty: none
        std::shared_ptr<FontLibrary> fonts; // made here when empty
        std::filesystem::path placementFile; // where the window's placement is kept; empty: not kept
        std::vector<KeyBinding> keys = KeyBinding::TableKeys();
    };

    // A second close this soon after the first quits (a dialog left unanswered goes after 10 s).
    static constexpr double SecondCloseSeconds = 10;

    explicit WindowFrontEnd(Options options);
    int Run(engine::Engine& engine) override;

    // Whether a window can be opened here (a display and a video driver that is not a dummy).
    static bool displayAvailable();

private:
    void setIcon(SDL_Window* window) const;

    Options options_;
};

} // namespace sdl

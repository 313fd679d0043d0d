/*
 * Opens the game's window and runs the main loop until the engine is asked to quit. Each turn
 * handles the waiting events, advances the engine by one tick, lets the input code follow up,
 * draws the tree and presents what changed, then sleeps out the frame's time. Window events feed
 * back into the same state: a resize measures the viewport again, lost focus pauses game and
 * sound, and moves update the placement that is saved at the end. Quitting by window, signal or
 * game goes through the engine's quit request, which the loop checks between its steps.
 */
#include "frontends/sdl/WindowFrontEnd.h"

#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/QuitSignals.h"
#include "frontends/sdl/SceneRenderer.h"
#include "frontends/sdl/SdlRuntime.h"
#include "frontends/sdl/WindowInput.h"
#include "frontends/sdl/WindowPresenter.h"
#include "frontends/sdl/WindowPlacement.h"
#include "platform/AudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/engine/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

namespace sdl {
namespace {

// A display whose bounds cannot be read is left out, so the list may be shorter than SDL's count,
// or empty.
std::vector<SDL_Rect> displays() {
    std::vector<SDL_Rect> all;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0) all.push_back(r);
    }
    return all;
}

// A 16:9 window of four fifths of the desktop, centred.
WindowPlacement defaultPlacement() {
    WindowPlacement p;
    p.width = 1280;
    p.height = 720;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        // A 1920x1080 desktop gives 1536x864; on 3840x2160 the width is capped at 1600, giving
        // 1600x900.
        p.width = std::max(640, std::min(1600, mode.w * 4 / 5));
        p.height = p.width * 9 / 16;
        // Matters on wide, low desktops: 1920x800 would give a height of 864, so the height
        // becomes 640 and the width 1137.
        if (p.height > mode.h * 4 / 5) {
            p.height = mode.h * 4 / 5;
            p.width = p.height * 16 / 9;
        }
    }
    p.x = SDL_WINDOWPOS_CENTERED;
    p.y = SDL_WINDOWPOS_CENTERED;
    return p;
}

// The desktop kind of full screen contains this bit too, so one test covers both kinds.
bool isFullScreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

} // namespace

WindowFrontEnd::WindowFrontEnd(Options options) : options_(std::move(options)) {
    if (!options_.fonts) options_.fonts = std::make_shared<FontLibrary>();
}

// Tests the environment before starting SDL, as the cheaper check. The dummy and offscreen drivers
// start without trouble but show nothing, so they count as no display. The probe lets go of video
// again on return.
bool WindowFrontEnd::displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    SdlRuntime probe(SdlRuntime::Video);
    return probe.video();
}

void WindowFrontEnd::setIcon(SDL_Window* window) const {
    if (!options_.painter || options_.iconPicture.empty()) return;
    constexpr int Size = 64;
    std::vector<std::uint8_t> rgba = options_.painter(options_.iconPicture, Size, Size);
    // A painter that does not know the picture returns another number of bytes; the window then
    // just keeps its default icon.
    if (rgba.size() != static_cast<std::size_t>(Size * Size * 4)) return;
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), Size, Size, 32, Size * 4, SDL_PIXELFORMAT_RGBA32)) {
        // SDL keeps its own copy of the icon, so the surface and the pixels under it may go right
        // away.
        SDL_SetWindowIcon(window, s);
        SDL_FreeSurface(s);
    }
}

// Returns 2 when video, the window or its renderer cannot be had, and 0 after a normal quit. It
// blocks until then.
int WindowFrontEnd::Run(engine::Engine& engine) {
    SdlRuntime runtime(SdlRuntime::Video);
    if (!runtime.video()) {
        engine::Log::Error("no window can be opened here");
        return 2;
    }
    WindowPlacement placement = defaultPlacement();
    // A size given in the options beats the saved placement, which is then not read; the window
    // opens centred at that size.
    if (options_.width > 0 && options_.height > 0) {
        placement.width = options_.width;
        placement.height = options_.height;
    } else if (!options_.placementFile.empty()) {
        if (auto saved = WindowPlacement::Load(options_.placementFile)) {
            const auto screens = displays();
            placement = saved->fittedTo(screens);
            if (placement.centred) engine::Log::Info("the saved window position is on no display now: centred");
        }
    }
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placement.fullScreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Declared before the presenter, so the renderer goes before its window.
    const std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> windowHolder(
        SDL_CreateWindow(options_.title.c_str(), placement.x, placement.y, placement.width, placement.height, windowFlags), SDL_DestroyWindow);
    SDL_Window* window = windowHolder.get();
    if (!window) {
        engine::Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return 2;
    }
    SDL_SetWindowMinimumSize(window, 480, 270);
    setIcon(window);
    WindowPresenter presenter(window, options_.drawing, options_.vsync);
    SDL_Renderer* renderer = presenter.renderer();
    if (!renderer) {
        engine::Log::Error(std::string("cannot draw in the window: ") + SDL_GetError());
        return 2;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    engine::Log::Info(std::string("drawing with SDL's ") + info.name + " renderer" + (presenter.onSurface() ? " into the window's surface" : ""));

    // The windowed placement, followed while the window is not full screen. Just after leaving
    // full screen the manager may still report the full-screen size: those reports are not kept.
    Uint64 settlingUntil = 0;
    // Updates the placement only from a plain window: full-screen, maximized and minimized sizes
    // would otherwise replace the size to return to.
    auto noteWindowed = [&] {
        if (isFullScreen(window) || (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return;
        if (SDL_GetTicks64() < settlingUntil) return;
        // Kept as the frame's corner, which is what a new window is placed by.
        int top = 0, left = 0;
        SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr);
        SDL_GetWindowPosition(window, &placement.x, &placement.y);
        // SDL reports the corner of the content, not of the frame. With a left border of 4 and a
        // title bar of 30, content at (104, 130) is kept as (100, 100). Without this the window
        // would creep down and right with every restart.
        placement.x -= left;
        placement.y -= top;
        SDL_GetWindowSize(window, &placement.width, &placement.height);
    };
    bool paused = false;
    // Minimizing can bring both a minimized and a focus-lost event, so repeats are dropped and the
    // engine hears of each change once.
    auto pause = [&](bool on) {
        if (on == paused) return;
        paused = on;
        platform::AudioDevice::instance().setPaused(on);
        engine.SetApplicationPause(on);
    };

    int status = 0;
    {
        QuitSignals signals;
        // Lives in this inner block, so its textures are released while the presenter's renderer
        // still exists.
        SceneRenderer scene(renderer, options_.painter, options_.fonts, presenter.target());
        WindowInput input(options_.keys);
        // Run at the start and after every resize, since it also tells the engine its visible
        // size. The second value turns window points into pixels: 2560 pixels across a window of
        // 1280 points give 2.0, and a window without width gives 1.
        auto measure = [&] {
            int pw = 0, ph = 0, ww = 0, wh = 0;
            SDL_GetRendererOutputSize(renderer, &pw, &ph);
            SDL_GetWindowSize(window, &ww, &wh);
            CanvasViewport vp = CanvasViewport::fit(pw, ph);
            engine.SetScreenSize(vp.visibleWidth(), vp.visibleHeight());
            return std::pair{vp, ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f};
        };
        auto [viewport, pointScale] = measure();
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const double frameBudget = options_.maxFps > 0 ? 1.0 / options_.maxFps : 0.0;
        // Far enough in the past that the first close request is not taken for a second one.
        double lastClose = -1e9;
        while (!engine.quitRequested()) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                switch (event.type) {
                case SDL_QUIT: {
                    const double now = engine.realtimeSinceStartup();
                    // The first request is passed to the game as a back press, so it can ask the
                    // player. A second one soon after quits without the game's consent, which
                    // still works when the game does not react. Each request restarts the
                    // interval.
                    if (now - lastClose < SecondCloseSeconds) {
                        engine::Log::Info("closed again: quitting");
                        engine.Quit();
                    } else {
                        engine.input().PressBack(); // the game asks, as for the back key
                    }
                    lastClose = now;
                    // Goes on to the next event of the inner loop, so the input code does not see
                    // this one; F11 below does the same.
                    continue;
                }
                case SDL_KEYDOWN:
                    if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                        // Taken before the switch, while the window still has its windowed place
                        // and size; afterwards these are no longer reported.
                        noteWindowed();
                        const bool full = !isFullScreen(window);
                        if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
                            engine::Log::Warning(std::string("cannot change full screen: ") + SDL_GetError());
                        if (!full) { // not every manager gives the old size back by itself
                            SDL_SetWindowSize(window, placement.width, placement.height);
                            int top = 0, left = 0;
                            SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr);
                            // Adds the borders back that noteWindowed took off, because SDL places
                            // the content and not the frame.
                            SDL_SetWindowPosition(window, placement.x + left, placement.y + top);
                            // For one second the reported positions and sizes are ignored, so late
                            // full-screen values cannot overwrite the placement just restored.
                            settlingUntil = SDL_GetTicks64() + 1000;
                        }
                        engine::Log::Info(full ? "full screen" : "windowed");
                        continue;
                    }
                    break;
                case SDL_WINDOWEVENT:
                    switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        // Done before the engine's next tick, so layout, drawing and the events
                        // that follow in the queue all use the new size.
                        std::tie(viewport, pointScale) = measure();
                        scene.invalidate();
                        noteWindowed();
                        break;
                    case SDL_WINDOWEVENT_MOVED: noteWindowed(); break;
                    // The window's pixels may be lost although no drawing step changed, and
                    // comparing steps would not notice that.
                    case SDL_WINDOWEVENT_EXPOSED: scene.invalidate(); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST: pause(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED: pause(false); break;
                    default: break;
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND: pause(true); break;
                case SDL_APP_DIDENTERFOREGROUND: pause(false); break;
                // The persistent layer may have lost its contents, so it is drawn again in full.
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET: scene.invalidate(); break;
                default: break;
                }
                input.handle(event, engine, viewport, pointScale);
            }
            // Signals are only polled here, once per turn, so quitting happens at a known point
            // between frames and not inside a signal handler.
            if (QuitSignals::received() && !engine.quitRequested()) {
                engine::Log::Info("signalled: quitting");
                engine.Quit();
            }
            if (engine.quitRequested()) break;
            engine.Tick();
            input.afterFrame(engine, engine.realtimeSinceStartup());
            // The tick or the input that follows it may have asked to quit; no further frame is
            // drawn then.
            if (engine.quitRequested()) break;
            scene.draw(engine, viewport, input.interaction());
            presenter.Present(scene);
            // Sleep out the rest of the frame whether or not the renderer claims vsync: on the
            // window's surface a frame with nothing changed presents nothing, and a software
            // fallback may claim a vsync it does not have; either way the loop would spin.
            if (frameBudget > 0) {
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(frequency);
                // At 60 frames per second the budget is 16.67 ms; after 5.2 ms of work this sleeps
                // 11 ms. Fractions are cut off, so the sleep asked for is not longer than what
                // remains.
                if (spent < frameBudget) SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000.0));
            }
        }
        if (!engine.quitRequested()) engine.Quit();
    }
    // A last look while the window still exists. After a full-screen session it changes nothing,
    // and the windowed placement from before is saved.
    noteWindowed();
    placement.fullScreen = isFullScreen(window);
    if (placement.x == SDL_WINDOWPOS_CENTERED || placement.y == SDL_WINDOWPOS_CENTERED) { // full screen from the start
        const auto screens = displays();
        // The centring value is a marker and not a coordinate, so real ones are worked out before
        // saving. A 1536x864 window on a 1920x1080 display at the origin gets (192, 108). Without
        // any display the window's own size stands in, which gives (0, 0).
        const SDL_Rect home = screens.empty() ? SDL_Rect{0, 0, placement.width, placement.height} : screens.front();
        placement.x = home.x + (home.w - placement.width) / 2;
        placement.y = home.y + (home.h - placement.height) / 2;
    }
    if (!options_.placementFile.empty() && !placement.Save(options_.placementFile))
        engine::Log::Warning("cannot keep the window's placement in " + options_.placementFile.string());
    // The window may have been closed while the game was paused, and the shared audio device would
    // otherwise stay paused after Run returns.
    platform::AudioDevice::instance().setPaused(false);
    return status;
}

} // namespace sdl

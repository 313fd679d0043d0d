#include "frontends/sdl/WindowFrontEnd.h"

#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/SceneRenderer.h"
#include "frontends/sdl/SdlRuntime.h"
#include "frontends/sdl/WindowInput.h"
#include "platform/engine/Log.h"
#include "platform/engine/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace sdl {

WindowFrontEnd::WindowFrontEnd(Options options) : options_(std::move(options)) {
    if (!options_.fonts) options_.fonts = std::make_shared<FontLibrary>();
}

bool WindowFrontEnd::displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    SdlRuntime probe(SdlRuntime::Video);
    return probe.video();
}

int WindowFrontEnd::run(engine::Engine& engine) {
    SdlRuntime runtime(SdlRuntime::Video);
    if (!runtime.video()) {
        engine::Log::Error("no window can be opened here");
        return 2;
    }
    int w = options_.width, h = options_.height;
    if (w <= 0 || h <= 0) {
        SDL_DisplayMode mode;
        w = 1280;
        h = 720;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            w = std::max(640, std::min(1600, mode.w * 4 / 5));
            h = w * 9 / 16;
            if (h > mode.h * 4 / 5) {
                h = mode.h * 4 / 5;
                w = h * 16 / 9;
            }
        }
    }
    SDL_Window* window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        engine::Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return 2;
    }
    SDL_SetWindowMinimumSize(window, 480, 270);
    Uint32 flags = options_.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (options_.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        engine::Log::Error(std::string("cannot draw in the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return 2;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    const bool vsynced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    int status = 0;
    {
        SceneRenderer scene(renderer, options_.painter, options_.fonts);
        WindowInput input;
        auto measure = [&] {
            int pw = 0, ph = 0, ww = 0, wh = 0;
            SDL_GetRendererOutputSize(renderer, &pw, &ph);
            SDL_GetWindowSize(window, &ww, &wh);
            CanvasViewport vp = CanvasViewport::fit(pw, ph);
            engine.setScreenSize(vp.visibleWidth(), vp.visibleHeight());
            return std::pair{vp, ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f};
        };
        auto [viewport, pointScale] = measure();
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const double frameBudget = options_.maxFps > 0 ? 1.0 / options_.maxFps : 0.0;
        bool running = true;
        while (running && !engine.quitRequested()) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                switch (event.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
                        std::tie(viewport, pointScale) = measure();
                        scene.invalidate();
                    } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        scene.invalidate();
                    } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        engine.SetApplicationPause(true);
                    } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                        if (engine.applicationPaused()) engine.SetApplicationPause(false);
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND: engine.SetApplicationPause(true); break;
                case SDL_APP_DIDENTERFOREGROUND: engine.SetApplicationPause(false); break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET: scene.invalidate(); break;
                default: break;
                }
                input.handle(event, engine, viewport, pointScale);
            }
            if (!running) break;
            engine.tick();
            input.afterFrame(engine, engine.realtimeSinceStartup());
            if (engine.quitRequested()) break;
            scene.draw(engine, viewport, input.interaction());
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            scene.show();
            SDL_RenderPresent(renderer);
            if (!vsynced && frameBudget > 0) { // no vsync: sleep out the rest of the 60th of a second
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(frequency);
                if (spent < frameBudget) SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000.0));
            }
        }
        if (!engine.quitRequested()) engine.Quit();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return status;
}

} // namespace sdl

// Frame time of the table during a deal in a real X window at 1920 x 1080 (run it under Xvfb:
// see bench/README.md), beside the same frames drawn off-screen, in one run. Each iteration is
// one frame: the engine's tick, the drawing of what changed, the copy to the window and the
// present. Reported: the median and 99th percentile, and the process's peak resident memory.
#include "art/ArtPainter.h"
#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/FontLibrary.h"
#include "frontends/sdl/OffscreenRenderer.h"
#include "frontends/sdl/SceneRenderer.h"
#include "frontends/sdl/SdlRuntime.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "scenes/BrindleScenes.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::map<int, const char*> RoundScript = {
    {0, "chipMid"}, {6, "AnteBox"}, {14, "chipHigh"}, {20, "AnteBox"}, {28, "chipLow"}, {34, "QueensUp"},
    {70, "Deal"},   {260, "bet1"},
};
constexpr int RoundFrames = 600;

void press(engine::Engine& engine, const std::string& name) {
    if (engine::Element* control = engine.FindByName(name); control && control->activeInHierarchy())
        engine.input().PressControl(*control);
}

// The first table, reached as a player would, on the virtual clock.
std::unique_ptr<engine::Engine> tableScene() {
    engine::EngineOptions options;
    options.clock = engine::EngineOptions::Clock::Virtual;
    auto engine = std::make_unique<engine::Engine>(options);
    BrindleScenes::Register(*engine);
    engine->LoadScene(BrindleScenes::StartScene());
    engine->Advance(4.5);
    press(*engine, "play");
    engine->Advance(1);
    press(*engine, "play0");
    engine->Advance(3);
    if (engine->activeSceneName() != "GameScene") return nullptr;
    return engine;
}

// Rounds back to back on `renderer`, one measured frame per iteration after a warm-up round.
void playRounds(benchmark::State& state, SDL_Renderer* target) {
    auto engine = tableScene();
    if (!engine) {
        state.SkipWithError("the table scene did not open");
        return;
    }
    auto fonts = std::make_shared<sdl::FontLibrary>();
    art::ArtPainter painter([fonts](std::string_view text, int px, bool bold) {
        auto c = fonts->coverage(text, px, bold);
        return art::TextMask{c.width, c.height, std::move(c.alpha)};
    });
    sdl::SceneRenderer renderer(target, painter.function(), fonts);
    const auto viewport = sdl::CanvasViewport::fit(1920, 1080);
    auto frame = [&](int f) {
        if (auto it = RoundScript.find(f % RoundFrames); it != RoundScript.end()) press(*engine, it->second);
        engine->Tick();
        renderer.draw(*engine, viewport);
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        SDL_RenderClear(target);
        renderer.show();
        SDL_RenderPresent(target);
    };
    for (int f = 0; f < RoundFrames; ++f) frame(f);
    std::vector<double> ms;
    int f = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame(f++);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_TableDealOffscreen(benchmark::State& state) {
    sdl::OffscreenRenderer target(1920, 1080);
    if (!target.ok()) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    playRounds(state, target.renderer());
}

void BM_TableDealInXWindow(benchmark::State& state) {
    sdl::SdlRuntime runtime(sdl::SdlRuntime::Video);
    if (!runtime.video()) {
        state.SkipWithError("no display: run under Xvfb (bench/README.md)");
        return;
    }
    // What the game's window does: vsync off here so the figure is the frame's own cost.
    SDL_Window* window = SDL_CreateWindow("Brindle Poker bench", 0, 0, 1920, 1080, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) {
        state.SkipWithError((std::string("no window renderer: ") + SDL_GetError()).c_str());
        if (window) SDL_DestroyWindow(window);
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
    playRounds(state, renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

BENCHMARK(BM_TableDealOffscreen)->Iterations(RoundFrames * 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableDealInXWindow)->Iterations(RoundFrames * 3)->Unit(benchmark::kMillisecond);

} // namespace

// Frame time of the table during a deal in a real X window at 1920 x 1080 (run it under Xvfb:
// see bench/README.md), beside the same frames drawn off-screen, in one run. Each iteration is
// one frame: the engine's tick, the drawing of what changed and the way the window shows it
// (WindowPresenter: into the window's surface with only the changed rectangles sent, or the
// accelerated renderer's whole-frame present). Reported: the median and 99th percentile, the
// peak resident memory and whether any GL library was loaded.
//
// Each case runs in a child process of its own, so its peak memory is its own and not the
// largest of the cases run before it; the frame times come back through a pipe.
#include "art/ArtPainter.h"
#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/FontLibrary.h"
#include "frontends/sdl/OffscreenRenderer.h"
#include "frontends/sdl/SceneRenderer.h"
#include "frontends/sdl/SdlRuntime.h"
#include "frontends/sdl/WindowPresenter.h"
#include "platform/CurlHttpClient.h"
#include "platform/HttpClient.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "scenes/BrindleScenes.h"

#include "platform/StandIns.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A benchmark runs the game as a test does: on the device services' stand-ins.
const bool standInsInstalled = (platform::StandIns::InstallAll(), true);

const std::map<int, const char*> RoundScript = {
    {0, "chipMid"}, {6, "AnteBox"}, {14, "chipHigh"}, {20, "AnteBox"}, {28, "chipLow"}, {34, "QueensUp"},
    {70, "Deal"},   {260, "bet1"},
};
constexpr int RoundFrames = 600;
constexpr int MeasuredFrames = RoundFrames * 3;

void press(engine::Engine& engine, const std::string& name) {
    if (engine::Element* control = engine.FindByName(name); control && control->activeInHierarchy())
        engine.input().PressControl(*control);
}

// The first table, reached as a player would, on the virtual clock.
std::unique_ptr<engine::Engine> tableScene() {
    engine::EngineOptions options;
    options.clock = engine::EngineOptions::Clock::Virtual;
    auto engine = std::make_unique<engine::Engine>(options);
    // The game's web client: with no service to answer, the start-up moves on as the game's does.
    platform::HttpClient::SetInstance(std::make_shared<platform::CurlHttpClient>());
    engine->AddFrameService([] { platform::HttpClient::instance().Poll(); });
    BrindleScenes::Register(*engine);
    engine->LoadScene(BrindleScenes::StartScene());
    for (int i = 0; i < 200 && engine->activeSceneName() != "HomeScene"; ++i) engine->Advance(0.5);
    engine->Advance(1);
    press(*engine, "play");
    engine->Advance(1);
    press(*engine, "play0");
    engine->Advance(3);
    if (engine->activeSceneName() != "GameScene") return nullptr;
    return engine;
}

// What a case sends back to the benchmark process.
struct Outcome {
    std::string error, label;
    std::vector<double> ms;
    double peakMb = 0, changedShare = 0;
    bool glLoaded = false;
};

bool glLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libGL") != std::string::npos || line.find("libLLVM") != std::string::npos || line.find("_dri.so") != std::string::npos)
            return true;
    return false;
}

// Rounds back to back on `target`, shown by `show`, one measured frame each after a warm-up round.
void playRounds(Outcome& out, SDL_Renderer* target, sdl::SceneRenderer::Target kept, const std::function<void(sdl::SceneRenderer&)>& show) {
    auto engine = tableScene();
    if (!engine) {
        out.error = "the table scene did not open";
        return;
    }
    auto fonts = std::make_shared<sdl::FontLibrary>();
    art::ArtPainter painter([fonts](std::string_view text, int px, bool bold) {
        auto c = fonts->coverage(text, px, bold);
        return art::TextMask{c.width, c.height, std::move(c.alpha)};
    });
    sdl::SceneRenderer renderer(target, painter.function(), fonts, kept);
    const auto viewport = sdl::CanvasViewport::fit(1920, 1080);
    long changed = 0;
    auto frame = [&](int f) {
        if (auto it = RoundScript.find(f % RoundFrames); it != RoundScript.end()) press(*engine, it->second);
        engine->Tick();
        renderer.draw(*engine, viewport);
        show(renderer);
        changed += renderer.stats().area;
    };
    for (int f = 0; f < RoundFrames; ++f) frame(f);
    changed = 0;
    for (int f = 0; f < MeasuredFrames; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        frame(f);
        out.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    out.changedShare = static_cast<double>(changed) / (1920.0 * 1080.0 * MeasuredFrames);
}

void offscreen(Outcome& out) {
    sdl::SdlRuntime runtime;
    sdl::OffscreenRenderer target(1920, 1080);
    if (!target.ok()) {
        out.error = "no off-screen renderer";
        return;
    }
    out.label = "software, in memory";
    playRounds(out, target.renderer(), sdl::SceneRenderer::Target::Layer, [&](sdl::SceneRenderer& scene) {
        SDL_SetRenderDrawColor(target.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(target.renderer());
        scene.show();
        SDL_RenderPresent(target.renderer());
    });
}

void inXWindow(Outcome& out, sdl::WindowPresenter::Drawing drawing) {
    sdl::SdlRuntime runtime(sdl::SdlRuntime::Video);
    if (!runtime.video()) {
        out.error = "no display: run under Xvfb (bench/README.md)";
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Brindle Poker bench", 0, 0, 1920, 1080, SDL_WINDOW_SHOWN);
    if (!window) {
        out.error = std::string("no window: ") + SDL_GetError();
        return;
    }
    {
        // vsync off, so the figure is the frame's own cost
        sdl::WindowPresenter presenter(window, drawing, false);
        if (!presenter.renderer()) {
            out.error = std::string("no window renderer: ") + SDL_GetError();
        } else {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(presenter.renderer(), &info);
            out.label = std::string(info.name) + (presenter.onSurface() ? ", window surface" : ", whole frame");
            playRounds(out, presenter.renderer(), presenter.target(), [&](sdl::SceneRenderer& scene) { presenter.Present(scene); });
        }
    }
    SDL_DestroyWindow(window);
}

// Runs the case in a child process and reports its frames as this benchmark's iterations.
void runApart(benchmark::State& state, const std::function<void(Outcome&)>& run) {
    int fds[2];
    if (::pipe(fds) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        Outcome out;
        run(out);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        out.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        out.glLoaded = glLoaded();
        std::string text = out.error + "\n" + out.label + "\n" + std::to_string(out.peakMb) + " " + std::to_string(out.changedShare) + " " +
                           (out.glLoaded ? "1" : "0");
        for (double ms : out.ms) text += " " + std::to_string(ms);
        text += "\n";
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + at, text.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);

    std::istringstream in(text);
    Outcome out;
    std::getline(in, out.error);
    std::getline(in, out.label);
    int gl = 0;
    in >> out.peakMb >> out.changedShare >> gl;
    for (double ms; in >> ms;) out.ms.push_back(ms);
    if (child <= 0 || text.empty()) out.error = "the case's process did not run";
    if (!out.error.empty() || out.ms.empty()) {
        state.SkipWithError(out.error.empty() ? "no frames" : out.error.c_str());
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) state.SetIterationTime(out.ms[std::min(i++, out.ms.size() - 1)] / 1000.0);
    std::vector<double> sorted = out.ms;
    std::sort(sorted.begin(), sorted.end());
    state.SetLabel(out.label);
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters["peak_rss_mb"] = out.peakMb;
    state.counters["changed_share"] = out.changedShare; // of the screen's pixels, per frame
    state.counters["gl_loaded"] = gl;
}

void BM_TableDealOffscreen(benchmark::State& state) { runApart(state, offscreen); }

void BM_TableDealInXWindowSurface(benchmark::State& state) {
    runApart(state, [](Outcome& out) { inXWindow(out, sdl::WindowPresenter::Drawing::Surface); });
}

void BM_TableDealInXWindowAccelerated(benchmark::State& state) {
    runApart(state, [](Outcome& out) { inXWindow(out, sdl::WindowPresenter::Drawing::Accelerated); });
}

BENCHMARK(BM_TableDealOffscreen)->Iterations(MeasuredFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableDealInXWindowSurface)->Iterations(MeasuredFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableDealInXWindowAccelerated)->Iterations(MeasuredFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

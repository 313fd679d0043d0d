// Frame time of the table scene in the window's software renderer at 1920 x 1080, while rounds
// are played back to back: chips fly to the bet lines, ten cards are dealt, the dealer's cards
// turn and the winnings and losses fly, then the table is swept. Each iteration is one frame:
// the engine's tick, the drawing of what changed and the copy of the frame to the screen
// surface. Reported: the median and the 99th percentile, and the peak resident memory.
#include "art/ArtPainter.h"
#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/FontLibrary.h"
#include "frontends/sdl/OffscreenRenderer.h"
#include "frontends/sdl/SceneRenderer.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Engine.h"
#include "scenes/BrindleScenes.h"

#include "platform/StandIns.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A benchmark runs the game as a test does: on the device services' stand-ins.
const bool standInsInstalled = (platform::StandIns::InstallAll(), true);

void press(engine::Engine& engine, const std::string& name) {
    if (engine::Element* control = engine.FindByName(name); control && control->activeInHierarchy())
        engine.input().PressControl(*control);
}

// One round every ten seconds of frames: bets, the deal, playing the Ante once, the settlement.
const std::map<int, const char*> RoundScript = {
    {0, "chipMid"}, {6, "AnteBox"}, {14, "chipHigh"}, {20, "AnteBox"}, {28, "chipLow"}, {34, "QueensUp"},
    {70, "Deal"},   {260, "bet1"},
};
constexpr int RoundFrames = 600;

// One measured frame: the engine's tick, the drawing and the present, in milliseconds.
double timedFrame(engine::Engine& engine, sdl::SceneRenderer& renderer, const sdl::CanvasViewport& viewport,
                  sdl::OffscreenRenderer& target) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.Tick();
    renderer.draw(engine, viewport);
    renderer.show();
    SDL_RenderPresent(target.renderer());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void reportPercentiles(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_TableFrameDuringDeal(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::EngineOptions options;
    options.clock = engine::EngineOptions::Clock::Virtual;
    engine::Engine engine(options);
    BrindleScenes::Register(engine);
    engine.LoadScene(BrindleScenes::StartScene());
    engine.Advance(4.5);
    press(engine, "play");
    engine.Advance(1);
    press(engine, "play0");
    engine.Advance(3);
    if (engine.activeSceneName() != "GameScene") {
        state.SkipWithError("the table scene did not open");
        return;
    }

    sdl::OffscreenRenderer target(1920, 1080);
    auto fonts = std::make_shared<sdl::FontLibrary>();
    art::ArtPainter painter([fonts](std::string_view text, int px, bool bold) {
        auto c = fonts->coverage(text, px, bold);
        return art::TextMask{c.width, c.height, std::move(c.alpha)};
    });
    sdl::SceneRenderer renderer(target.renderer(), painter.function(), fonts);
    const auto viewport = sdl::CanvasViewport::fit(1920, 1080);
    // A first round unmeasured, so every picture of the table has been painted once.
    for (int f = 0; f < RoundFrames; ++f) {
        if (auto it = RoundScript.find(f); it != RoundScript.end()) press(engine, it->second);
        engine.Tick();
        renderer.draw(engine, viewport);
        renderer.show();
    }

    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        if (auto it = RoundScript.find(frame % RoundFrames); it != RoundScript.end()) press(engine, it->second);
        ms.push_back(timedFrame(engine, renderer, viewport, target));
        ++frame;
    }
    reportPercentiles(state, ms);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["textures_mb"] = static_cast<double>(renderer.textures().bytes() + renderer.texts().bytes()) / (1024.0 * 1024.0);
}

BENCHMARK(BM_TableFrameDuringDeal)->Iterations(RoundFrames * 3)->Unit(benchmark::kMillisecond);

// The same measure on a table laid out here, independent of the game's scenes: a felt, the
// deck and stack, a HUD of texts, ten cards dealt one after another and eight chips always
// in flight between the selectors, the lines and the stack.
void BM_SyntheticTableFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::Engine engine;
    auto sprite = [](const std::string& name, int w, int h) {
        auto p = std::make_shared<engine::Picture>();
        p->name = name;
        p->width = w;
        p->height = h;
        return engine::Sprite(p);
    };
    auto add = [&](const std::string& name, float x, float y, float w, float h, engine::Sprite s) -> engine::Element& {
        auto e = engine::Element::Create(name, &engine.sceneRoot());
        e->localPosition = {x, y, 0};
        e->size = {w, h};
        e->AddComponent<engine::Image>(std::move(s));
        return *e;
    };
    auto text = [&](const std::string& name, const std::string& t, float x, float y, int size) -> engine::Text& {
        auto e = engine::Element::Create(name, &engine.sceneRoot());
        e->localPosition = {x, y, 0};
        e->size = {400, 80};
        auto& c = e->AddComponent<engine::Text>(t);
        c.fontSize = size;
        c.color = engine::Color::white();
        return c;
    };
    add("felt", 960, 540, 1920, 1080, sprite("felt/0", 1920, 1080));
    add("deck", 1480, 860, 150, 200, sprite("deck", 150, 200));
    add("stack", 420, 860, 200, 120, sprite("stack", 200, 120));
    std::vector<engine::Element*> cards;
    for (int i = 0; i < 10; ++i) {
        engine::Element& c = add("card" + std::to_string(i), 660.0f + 150.0f * static_cast<float>(i % 5), i < 5 ? 860.0f : 560.0f, 120, 170,
                                 sprite("card/" + std::to_string(i * 5), 120, 170));
        c.SetActive(false);
        cards.push_back(&c);
    }
    for (int k = 0; k < 4; ++k) add("selector" + std::to_string(k), 680.0f + 190.0f * static_cast<float>(k), 90, 110, 110, sprite("chip/3/" + std::to_string(k), 110, 110));
    text("balance", "$49960", 200, 1000, 48);
    text("level", "Level: 1", 200, 950, 32);
    engine::Text& total = text("total", "$0", 200, 300, 40);
    std::vector<engine::Element*> chips;
    for (int i = 0; i < 8; ++i) chips.push_back(&add("flying" + std::to_string(i), 0, 0, 80, 80, sprite("chip/3/" + std::to_string(i % 4), 80, 80)));

    sdl::OffscreenRenderer target(1920, 1080);
    auto fonts = std::make_shared<sdl::FontLibrary>();
    art::ArtPainter painter([fonts](std::string_view t, int px, bool bold) {
        auto c = fonts->coverage(t, px, bold);
        return art::TextMask{c.width, c.height, std::move(c.alpha)};
    });
    sdl::SceneRenderer renderer(target.renderer(), painter.function(), fonts);
    const auto viewport = sdl::CanvasViewport::fit(1920, 1080);
    renderer.draw(engine, viewport);

    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame % 120) / 120.0f;
        for (int i = 0; i < 8; ++i) { // chips fly back and forth between the selectors and the lines
            const float u = std::fmod(t + static_cast<float>(i) / 8.0f, 1.0f);
            chips[static_cast<std::size_t>(i)]->localPosition = {680.0f + 60.0f * static_cast<float>(i) + 200 * u, 90 + 500 * u, 0};
        }
        const int dealt = (frame / 12) % 11;
        for (int i = 0; i < 10; ++i) cards[static_cast<std::size_t>(i)]->SetActive(i < dealt);
        total.text = "$" + std::to_string(100 * ((frame / 30) % 10));
        ms.push_back(timedFrame(engine, renderer, viewport, target));
        ++frame;
    }
    reportPercentiles(state, ms);
}

BENCHMARK(BM_SyntheticTableFrame)->Iterations(1200)->Unit(benchmark::kMillisecond);

} // namespace

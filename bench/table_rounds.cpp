// Full rounds through the real "GameScene" on the virtual clock: one Ante chip, Deal, Play,
// the settlement and Clear, with every motion, label and save of a played round, in-memory
// settings and the real dealer-favouring deal. Controls are pressed through the engine's input
// as a front end presses them.
#include "platform/AudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/MemoryStoredSettings.h"
#include "cards/Random.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "scenes/BrindleScenes.h"
#include "table/OfflineTable.h"
#include "profile/GameRewards.h"

#include "platform/StandIns.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

namespace {

// A benchmark runs the game as a test does: on the device services' stand-ins.
const bool standInsInstalled = (platform::StandIns::InstallAll(), true);

class TableRun {
public:
    explicit TableRun(double frameStep) {
        engine::Log::SetEnabled(false);
        platform::StoredSettings::SetInstance(std::make_shared<platform::MemoryStoredSettings>());
        platform::AudioDevice::SetInstance(std::make_shared<platform::RecordingAudioDevice>());
        LocalPlayer::Reset();
        GameVar::Reset();
        GameRewards::Reset();
        Custom::Random::Seed(1);
        LocalPlayer::LoadLocalPlayer();
        engine::EngineOptions options;
        options.frameStep = frameStep;
        engine_ = std::make_unique<engine::Engine>(options);
        BrindleScenes::Register(*engine_);
        engine_->LoadScene("GameScene");
        engine_->Tick();
        engine_->Tick();
        table_ = engine_->sceneRoot().GetComponentInChildren<OfflineTable>();
        ante_ = engine_->FindByName("AnteBox");
        deal_ = engine_->FindByName("Deal");
        play_ = engine_->sceneRoot().FindDeep("bet1");
        clear_ = engine_->sceneRoot().FindDeep("Clear");
    }
    ~TableRun() {
        engine_.reset();
        platform::AudioDevice::Reset();
        platform::StoredSettings::ResetInstance();
        engine::Log::Reset();
    }

    bool ready() const { return table_ && ante_ && deal_ && play_ && clear_; }

    // One round from an empty table back to an empty table; false if it got stuck.
    bool round() {
        LocalPlayer::balance = 1'000'000'000; // never short of chips
        press(*ante_);
        press(*deal_);
        if (!until([this] { return !table_->ante; })) return false;
        press(*play_);
        if (!until([this] { return clear_->activeSelf(); })) return false;
        press(*clear_);
        return until([this] { return deal_->activeSelf(); });
    }

    std::uint64_t frames() const { return engine_->frameCount(); }

private:
    void press(engine::Element& control) {
        engine_->input().PressControl(control);
        engine_->Tick();
    }
    template <class Done>
    bool until(Done done) {
        for (int i = 0; i < 100000 && !done(); ++i) engine_->Tick();
        return done();
    }

    std::unique_ptr<engine::Engine> engine_;
    OfflineTable* table_ = nullptr;
    engine::Element* ante_ = nullptr;
    engine::Element* deal_ = nullptr;
    engine::Element* play_ = nullptr;
    engine::Element* clear_ = nullptr;
};

// Argument: frames per second of the virtual clock.
void FullRoundsThroughTheTableScene(benchmark::State& state) {
    TableRun run(1.0 / static_cast<double>(state.range(0)));
    if (!run.ready()) {
        state.SkipWithError("the table scene lacks a control");
        return;
    }
    const std::uint64_t framesBefore = run.frames();
    for (auto _ : state)
        if (!run.round()) {
            state.SkipWithError("a round did not finish");
            return;
        }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames/round"] =
        static_cast<double>(run.frames() - framesBefore) / static_cast<double>(state.iterations());
}

BENCHMARK(FullRoundsThroughTheTableScene)->Arg(60)->Arg(30)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

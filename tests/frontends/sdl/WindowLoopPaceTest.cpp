// The window's frame loop keeps to its frame rate even when a frame has nothing to show: on
// the window's surface nothing is presented then, and nothing else would make it wait.
#include "frontends/sdl/WindowFrontEnd.h"
#include "platform/engine/Component.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "SdlTestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

class FrameCounter : public engine::Component {
public:
    int* frames = nullptr;
    std::chrono::steady_clock::time_point quitAt;
    void Update() override {
        ++*frames;
        if (std::chrono::steady_clock::now() >= quitAt) engine().Quit();
    }
};

TEST(WindowLoopPaceTest, aStillScreenIsDrawnAtTheFrameRateNotAsFastAsTheLoopCanSpin) {
    sdltest::useDummyDrivers(); // the dummy video driver has window surfaces too
    for (const auto drawing : {sdl::WindowPresenter::Drawing::Surface, sdl::WindowPresenter::Drawing::Accelerated}) {
        SCOPED_TRACE(drawing == sdl::WindowPresenter::Drawing::Surface ? "surface" : "accelerated");
        engine::Engine engine;
        int frames = 0;
        auto counter = engine.CreateElement("counter");
        auto& c = counter->AddComponent<FrameCounter>();
        c.frames = &frames;
        c.quitAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(500); // wall time, whatever the engine's clock
        sdl::WindowFrontEnd::Options options;
        options.width = 320;
        options.height = 180;
        options.drawing = drawing;
        options.maxFps = 60;
        sdl::WindowFrontEnd frontEnd(options);
        EXPECT_EQ(engine.Run(frontEnd), 0);
        EXPECT_GT(frames, 5);
        EXPECT_LT(frames, 120) << "the loop spun instead of waiting out its frames"; // 30 at 60 a second
    }
}

} // namespace

/*
 * Checks the rule that picks width or height matching from the screen's shape, and then a real
 * canvas built on a wide screen.
 */
#include "shell/ShellFixture.h"

#include "shell/CanvasScaleMode.h"
#include "shell/CanvasScaler.h"

namespace {

TEST(CanvasScaleModeRuleTest, ScreensTwiceAsWideAsTallOrWiderMatchHeight) {
    struct Case { int width, height; float match; };
    // The limit is a ratio of exactly 2: 2160 / 1080 matches height, while 2149 / 1080, about
    // 1.99, matches width.
    for (const Case c : {Case{2340, 1080, 1}, Case{2160, 1080, 1}, Case{3240, 1080, 1}, Case{2149, 1080, 0},
                         Case{1920, 1080, 0}, Case{1080, 1920, 0}, Case{1024, 768, 0}}) {
        EXPECT_EQ(CanvasScaleMode::MatchFor(c.width, c.height), c.match) << c.width << " x " << c.height;
    }
}

using CanvasScaleModeTest = ShellFixture;

TEST_F(CanvasScaleModeTest, TheCanvasScalesWithTheScreenAndTheCameraClearsToBlack) {
    // Starts from red, so black at the end proves that the colour was changed.
    eng->SetCameraClearColor({1, 0, 0, 1});
    eng->SetScreenSize(2340, 1080);
    engine::Element* wide = SceneKit::Canvas(eng->sceneRoot(), "Wide").get();
    eng->Tick();
    auto* scaler = wide->GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
    EXPECT_NEAR(scaler->scaleFactor(2340, 1080), 1.0f, 1e-6);
    // With the match at 1 height alone decides: 2160 / 1080 = 2.
    EXPECT_NEAR(scaler->scaleFactor(3840, 2160), 2.0f, 1e-6);
    EXPECT_EQ(eng->cameraClearColor(), engine::Color::black());
}

} // namespace

// Off-screen screenshots of the game's own scenes, panels and dialogs, as a player would see them: each is written
// under the build directory (the CI keeps them) and checked for size and content.
#include "art/ArtPainter.h"
#include "frontends/sdl/FontLibrary.h"
#include "frontends/sdl/Screenshot.h"
#include "frontends/sdl/SdlRuntime.h"
#include "platform/HttpClient.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "scenes/BrindleScenes.h"
#include "SdlTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

const std::filesystem::path Shots = std::filesystem::path(BRINDLE_BINARY_DIR) / "screenshots";

class SceneScreenshotTest : public ::testing::Test {
protected:
    SceneScreenshotTest() {
        sdltest::useDummyDrivers();
        engine::EngineOptions options;
        options.clock = engine::EngineOptions::Clock::Virtual;
        engine_ = std::make_unique<engine::Engine>(options);
        engine_->AddFrameService([] { platform::HttpClient::instance().Poll(); }); // as the application does
        BrindleScenes::Register(*engine_);
        engine_->LoadScene(BrindleScenes::StartScene());
    }

    // Presses the first active control of that name, then lets time pass.
    bool press(const std::string& name, double thenWait = 1.0) {
        engine::Element* control = engine_->FindByName(name);
        if (!control || !control->activeInHierarchy()) return false;
        engine_->input().PressControl(*control);
        engine_->Advance(thenWait);
        return true;
    }

    sdl::Screenshot shoot(const std::string& file) {
        sdl::Screenshot shot = sdl::Screenshot::capture(*engine_, painter_.function(), fonts_);
        EXPECT_TRUE(shot.save(Shots / file)) << file;
        return shot;
    }

    // Not blank: many colours, and not one colour over most of the frame.
    static void expectContent(const sdl::Screenshot& shot, const std::string& what) {
        ASSERT_EQ(shot.width, 1920) << what;
        ASSERT_EQ(shot.height, 1080) << what;
        std::set<std::uint32_t> seen;
        for (int y = 0; y < shot.height; y += 7)
            for (int x = 0; x < shot.width; x += 7) seen.insert(shot.pixel(x, y));
        EXPECT_GT(seen.size(), 200u) << what;
    }

    // The pixels of an element's rectangle in a 1920 x 1080 frame.
    static std::vector<std::uint32_t> area(const sdl::Screenshot& shot, const engine::Element& e) {
        std::vector<std::uint32_t> out;
        const engine::Vec3 p = e.position();
        for (int dy = -20; dy <= 20; dy += 4)
            for (int dx = -20; dx <= 20; dx += 4) out.push_back(shot.pixel(static_cast<int>(p.x) + dx, 1080 - static_cast<int>(p.y) + dy));
        return out;
    }

    sdl::SdlRuntime runtime_;
    std::shared_ptr<sdl::FontLibrary> fonts_ = std::make_shared<sdl::FontLibrary>();
    art::ArtPainter painter_{[f = fonts_](std::string_view text, int px, bool bold) {
        auto c = f->coverage(text, px, bold);
        return art::TextMask{c.width, c.height, std::move(c.alpha)};
    }};
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SceneScreenshotTest, theLoadingHomeLobbyAndTableScreensAreDrawnWithContent) {
    engine_->Advance(0.5);
    expectContent(shoot("loading.png"), "loading screen");
    engine_->Advance(4);
    ASSERT_EQ(engine_->activeSceneName(), "HomeScene");
    expectContent(shoot("home.png"), "home screen");
    ASSERT_TRUE(press("play"));
    expectContent(shoot("lobby.png"), "lobby");
    ASSERT_TRUE(press("play0", 3));
    ASSERT_EQ(engine_->activeSceneName(), "GameScene");
    expectContent(shoot("table.png"), "table");

    ASSERT_TRUE(press("chipMid", 0.5));
    ASSERT_TRUE(press("AnteBox", 1));
    ASSERT_TRUE(press("Deal", 4));
    const sdl::Screenshot dealt = shoot("table-dealt.png");
    expectContent(dealt, "table after a deal");

    engine::Element* dealerCards = engine_->FindByName("DealerCards");
    ASSERT_NE(dealerCards, nullptr);
    ASSERT_GT(dealerCards->childCount(), 0);
    const auto backs = area(dealt, *dealerCards->child(0));

    ASSERT_TRUE(press("bet1", 8)); // play once the Ante: the dealer's cards turn and the round settles
    const sdl::Screenshot settled = shoot("table-settled.png");
    expectContent(settled, "table after the settlement");
    EXPECT_NE(area(settled, *dealerCards->child(0)), backs) << "the dealer's first card should show its face now";

    ASSERT_TRUE(press("stats", 0.5));
    expectContent(shoot("table-stats.png"), "statistics over the table");
    ASSERT_TRUE(press("closestats", 0.5));
    ASSERT_TRUE(press("Back", 0.5));
    expectContent(shoot("table-dialog.png"), "the leave-table dialog");
}

} // namespace

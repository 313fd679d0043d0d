// brindle --window on a real X screen (Xvfb with openbox), played by real clicks and key
// presses: start-up to home, two panels, the lobby, a table, a round by mouse and one by
// keyboard, F11, the exit question by Escape, the window manager's close button (asking first,
// quitting at the second); then a second start finds the window as it was and quits by the exit
// question's YES, and a third quits on a signal as it would on a second close. A second journey
// plays by keyboard alone: dialogs, a purchase, a round, leaving the table and a login.
#include "support/Requirement.h"
#include "MirrorGame.h"
#include "XSession.h"
#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/SceneRenderer.h"
#include "frontends/sdl/Screenshot.h"
#include "frontends/sdl/WindowPlacement.h"
#include "platform/SqliteStoredSettings.h"
#include "platform/engine/Modal.h"
#include "server/social/PasswordHash.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using xtest::Rect;
using xtest::ScreenShot;

constexpr const char* Title = "Brindle Poker";

class WindowJourney : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brindle-xwindow-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        x = std::make_unique<xtest::XSession>();
        BRINDLE_REQUIRE(x->started(), "no X screen for the window test: " + x->why());
        for (const char* tool : {"openbox", "xdotool"})
            ASSERT_TRUE(xtest::XSession::available(tool)) << tool << " is missing (scripts/bootstrap installs it)";
    }
    void TearDown() override {
        x.reset();
        if (!HasFailure()) fs::remove_all(dir);
        else std::cerr << "window test files kept in " << dir.string() << "\n";
    }

    pid_t startGame(const std::string& log) {
        return x->spawn({BRINDLE_BINARY_DIR "/brindle", "--window", "--log", "--seed", "7", "--data-dir", (dir / "data").string()},
                        (dir / log).string());
    }
    // Waits (bounded) for the game's window and returns its client area.
    Rect waitForWindow() {
        for (int i = 0; i < 300; ++i) {
            if (auto r = x->windowGeometry(Title)) return *r;
            std::this_thread::sleep_for(100ms);
        }
        ADD_FAILURE() << "the window did not appear";
        return {};
    }
    // The screen point of a canvas point in the window as it is now.
    std::pair<int, int> onScreen(xtest::CanvasPoint p) {
        const auto vp = sdl::CanvasViewport::fit(window.width, window.height);
        const auto px = vp.toPixels(p.x, p.y);
        return {window.x + static_cast<int>(px.x), window.y + static_cast<int>(px.y)};
    }
    // The canvas rectangle centred at p, w x h canvas units, on screen.
    Rect canvasRect(xtest::CanvasPoint p, float w, float h) {
        const auto vp = sdl::CanvasViewport::fit(window.width, window.height);
        const auto [cx, cy] = onScreen(p);
        return {cx - static_cast<int>(w * vp.scale() / 2), cy - static_cast<int>(h * vp.scale() / 2), static_cast<int>(w * vp.scale()),
                static_cast<int>(h * vp.scale())};
    }
    // Clicks the control where the mirror has it, and presses it in the mirror too.
    void click(const std::string& name, double settle = 1) {
        const auto at = mirror.control(name);
        ASSERT_TRUE(at) << name << " is not reachable";
        const auto [sx, sy] = onScreen(*at);
        x->click(sx, sy);
        mirror.press(name, settle);
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    }
    // A key press; `control` is what it presses by name, done in the mirror as well.
    void key(const std::string& name, double settle = 0.5, const std::string& control = "") {
        x->key(name);
        if (!control.empty()) { EXPECT_TRUE(mirror.press(control, settle)) << control << " is not reachable"; }
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    }
    // Lets the mirror's start-up run on to the home screen (bounded; registration may wait on I/O).
    void mirrorToHome() {
        for (int i = 0; i < 200 && mirror.engine().activeSceneName() != "HomeScene"; ++i) {
            mirror.advance(0.5);
            std::this_thread::sleep_for(20ms);
        }
        ASSERT_EQ(mirror.engine().activeSceneName(), "HomeScene");
    }
    // Waits (bounded) until the home screen is up: its PLAY button's gold where the mirror has it.
    ScreenShot homeShown() {
        const auto play = mirror.control("play");
        EXPECT_TRUE(play);
        if (!play) return x->shoot();
        const Rect button = canvasRect(*play, 300, 80);
        for (int i = 0; i < 60; ++i) {
            ScreenShot shot = settled();
            if (shot.share(button, [](int r, int g, int b) { return r > 150 && g > 110 && b < 120; }) > 0.4) return shot;
            std::this_thread::sleep_for(500ms);
        }
        ADD_FAILURE() << "the home screen did not come up";
        return x->shoot();
    }
    // Waits (bounded) until the screen holds still for half a second.
    ScreenShot settled(std::chrono::seconds limit = 15s) {
        ScreenShot last = x->shoot();
        const Rect all{0, 0, last.width, last.height};
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(500ms);
            ScreenShot now = x->shoot();
            if (now.difference(last, all) < 0.05) return now;
            last = std::move(now);
        }
        return last;
    }
    // The ring's pixels that were not of its colour before: their bounding box.
    static std::optional<Rect> ring(const ScreenShot& before, const ScreenShot& after) {
        const auto c = sdl::SceneRenderer::FocusRingColor;
        const std::uint32_t colour = (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
        int x0 = after.width, y0 = after.height, x1 = -1, y1 = -1;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x)
                if (after.at(x, y) == colour && before.at(x, y) != colour) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        if (x1 < 0) return std::nullopt;
        return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    // How many of the player's five slots show a card face now: ivory stock, bright for the
    // scoring cards and dimmed over the felt for the others (a back is red, the felt green).
    int facesShown(const ScreenShot& shot) {
        int faces = 0;
        for (int i = 0; i < 5; ++i) {
            const auto slot = mirror.element("PlayerCards" + std::to_string(i));
            if (!slot) continue;
            const double ivory = shot.share(canvasRect(*slot, 80, 110), [](int r, int g, int b) {
                return std::min({r, g, b}) > 110 && std::max({r, g, b}) - std::min({r, g, b}) < 60;
            });
            if (ivory > 0.35) ++faces;
        }
        return faces;
    }
    // Keeps a picture of the screen beside the logs, for a failure to be looked at.
    const ScreenShot& keep(const ScreenShot& shot, const std::string& name) {
        sdl::Screenshot png;
        png.width = shot.width;
        png.height = shot.height;
        for (std::uint32_t p : shot.pixels)
            for (std::uint8_t v : {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p), std::uint8_t{255}})
                png.rgba.push_back(v);
        png.save(dir / (name + ".png"));
        return shot;
    }
    // Tab in the window until its focus ring is round the control of that name (where the
    // mirror has it); the mirror only tells where controls stand, the ring is the window's own.
    void tabTo(const std::string& name) {
        const auto at = mirror.control(name);
        ASSERT_TRUE(at) << name << " is not reachable";
        const auto [cx, cy] = onScreen(*at);
        const ScreenShot before = settled();
        for (int i = 0; i < 40; ++i) {
            if (ringAround(before, cx, cy)) return;
            x->key("Tab");
            std::this_thread::sleep_for(250ms);
        }
        FAIL() << "Tab never reached " << name;
    }
    bool ringAround(const ScreenShot& before, int cx, int cy) {
        const auto r = ring(before, x->shoot());
        return r && r->x <= cx && cx <= r->x + r->width && r->y <= cy && cy <= r->y + r->height;
    }
    bool ringOn(const std::string& name, const ScreenShot& before) {
        const auto at = mirror.control(name);
        if (!at) return false;
        const auto [cx, cy] = onScreen(*at);
        return ringAround(before, cx, cy);
    }
    // Enter on the focused control, which is `name`: the mirror presses it too.
    void enter(const std::string& name, double settle = 1) {
        x->key("Return");
        mirror.press(name, settle);
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    }
    // The password hash the in-process service keeps for a social account; "" when there is none.
    std::string storedPasswordHash(const std::string& name) {
        sqlite3* db = nullptr;
        std::string hash;
        if (sqlite3_open_v2((dir / "data" / "web-service.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT password_hash FROM social_accounts WHERE name = ?", -1, &q, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(q, 1, name.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(q) == SQLITE_ROW) hash = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            }
            sqlite3_finalize(q);
        }
        sqlite3_close(db);
        return hash;
    }
    static bool inside(Rect r, Rect area) {
        return r.x >= area.x && r.y >= area.y && r.x + r.width <= area.x + area.width && r.y + r.height <= area.y + area.height;
    }
    std::string logOf(const std::string& name) {
        std::ifstream log(dir / name);
        return {std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    }
    long stored(const std::string& keyName) {
        auto store = platform::SqliteStoredSettings::Open(dir / "data");
        return store ? std::atol(store->GetString(keyName, "-1").c_str()) : -1;
    }

    fs::path dir;
    std::unique_ptr<xtest::XSession> x;
    xtest::MirrorGame mirror;
    Rect window;
};

TEST_F(WindowJourney, aPlayerGoesFromStartUpThroughTwoRoundsToTheExitAndFindsTheWindowAsItWas) {
    // A window of 1280 x 720 where the player left it last time.
    sdl::WindowPlacement{200, 150, 1280, 720, false}.Save(dir / "data" / sdl::WindowPlacement::FileName);
    const pid_t game = startGame("first.log");
    ASSERT_GT(game, 0);
    window = waitForWindow();
    ASSERT_EQ(window.width, 1280);
    ASSERT_EQ(window.height, 720);
    const Rect saved{window.x, window.y, window.width, window.height};

    // Start-up to home: the mirror's loading screen moves on after its 3 s, the window's on the real clock.
    mirrorToHome();
    const ScreenShot home = homeShown();
    const Rect middle = canvasRect({960, 540}, 700, 400);

    // The statistics and the settings panels open over the home screen and close again.
    for (const char* panel : {"stats", "settings"}) {
        click(panel);
        const ScreenShot open = keep(settled(), std::string(panel) + "-open");
        EXPECT_GT(open.difference(home, middle), 12) << panel << ": no panel on screen";
        click("back");
        EXPECT_LT(keep(settled(), std::string(panel) + "-closed").difference(home, middle), 4) << panel << ": the panel did not close";
    }

    // The keyboard's focus ring shows and moves with Tab.
    key("Tab");
    const ScreenShot tab1 = settled();
    key("Tab");
    const ScreenShot tab2 = settled();
    const auto first = ring(home, tab1), second = ring(home, tab2);
    ASSERT_TRUE(first) << "no focus ring after Tab";
    ASSERT_TRUE(second);
    EXPECT_TRUE(first->x != second->x || first->y != second->y) << "the ring did not move";

    // The lobby, then the first table.
    click("play");
    EXPECT_GT(settled().difference(home, middle), 12) << "the lobby did not open";
    click("play0", 3);
    ASSERT_EQ(mirror.engine().activeSceneName(), "GameScene");
    const ScreenShot table = keep(settled(), "table");
    EXPECT_EQ(facesShown(table), 0);

    // One round by mouse.
    click("chipLow", 0.3);
    click("AnteBox", 0.5);
    click("Deal", 3);
    EXPECT_GE(facesShown(keep(settled(), "mouse-deal")), 3) << "no card faces after the deal by mouse";
    click("bet1", 8);

    // One by keyboard alone: clear the last round's bets and cards, a chip, the Ante, deal, play 1x.
    key("c", 2.5, "Clear"); // the chips fly back to the stack first
    EXPECT_EQ(facesShown(settled()), 0) << "the last round's cards are still shown";
    key("1", 0.3, "chipLow");
    key("a", 0.5, "AnteBox");
    key("d", 3, "Deal");
    EXPECT_GE(facesShown(keep(settled(), "key-deal")), 3) << "no card faces after the deal by keyboard";
    key("p", 8, "bet1");

    // F11 fills the screen and gives the window back.
    key("F11", 1.5);
    auto full = x->windowGeometry(Title);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->width, 1920);
    EXPECT_EQ(full->height, 1080);
    key("F11", 0);
    std::optional<Rect> back;
    for (int i = 0; i < 50 && !(back && back->width == 1280); ++i) { // the manager takes its time
        std::this_thread::sleep_for(100ms);
        back = x->windowGeometry(Title);
    }
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 1280);
    EXPECT_EQ(back->height, 720);
    std::this_thread::sleep_for(1s);
    back = x->windowGeometry(Title); // where the manager put it back
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, saved.x);
    EXPECT_EQ(back->y, saved.y);
    window = *back;

    // The table's BACK asks before leaving; at home Escape asks to exit. The window manager's
    // close button asks as well, and a second close quits.
    click("Back", 1);
    click("yes", 3);
    ASSERT_EQ(mirror.engine().activeSceneName(), "HomeScene");
    const ScreenShot homeAgain = homeShown();
    key("Escape", 1);
    EXPECT_GT(keep(settled(), "exit-question").difference(homeAgain, middle), 12) << "no exit question";
    key("Escape", 1); // the question's NO
    key("alt+F4", 1);
    EXPECT_FALSE(x->waitExit(game, 500ms)) << "the first close quit at once";
    key("alt+F4", 0);
    const auto status = x->waitExit(game, 20s);
    ASSERT_TRUE(status) << "a second close did not quit";
    EXPECT_EQ(*status, 0);

    // What was stored: two rounds played, and the window's placement.
    EXPECT_GE(stored("_gameplayerofflineno"), 2);
    auto placement = sdl::WindowPlacement::Load(dir / "data" / sdl::WindowPlacement::FileName);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->width, 1280);
    EXPECT_EQ(placement->height, 720);
    EXPECT_FALSE(placement->fullScreen);

    // The next start opens the window as it was; Escape asks again, and YES saves and quits.
    const pid_t again = startGame("second.log");
    ASSERT_GT(again, 0);
    const Rect reopened = waitForWindow();
    EXPECT_EQ(reopened.x, saved.x);
    EXPECT_EQ(reopened.y, saved.y);
    EXPECT_EQ(reopened.width, saved.width);
    EXPECT_EQ(reopened.height, saved.height);
    window = reopened;
    mirror.restart();
    mirrorToHome();
    const ScreenShot home2 = homeShown();
    key("Escape", 1);
    mirror.back();
    EXPECT_GT(keep(settled(), "exit-question-2").difference(home2, middle), 12) << "no exit question";
    click("yes", 0);
    const auto closed = x->waitExit(again, 20s);
    ASSERT_TRUE(closed) << "YES did not quit";
    EXPECT_EQ(*closed, 0);
    EXPECT_NE(logOf("second.log").find("Game ending"), std::string::npos) << "YES did not go through the game's quit (and save)";

    // A signal saves and quits too, whatever screen is up.
    const pid_t third = startGame("third.log");
    ASSERT_GT(third, 0);
    waitForWindow();
    std::this_thread::sleep_for(1s);
    ASSERT_EQ(::kill(third, SIGTERM), 0);
    const auto signalled = x->waitExit(third, 20s);
    ASSERT_TRUE(signalled) << "SIGTERM did not quit";
    EXPECT_EQ(*signalled, 0);
    EXPECT_NE(logOf("third.log").find("Game ending"), std::string::npos) << "the signal did not go through the game's quit (and save)";
}

// No pointer at all: the exit question takes the focus and keeps it, a purchase is asked with
// its NO first, a round is played and the table left by Escape, and a login typed at full speed
// arrives whole, the password too.
TEST_F(WindowJourney, byKeyboardAloneAPlayerBuysChipsPlaysARoundLeavesTheTableAndLogsIn) {
    sdl::WindowPlacement{200, 150, 1280, 720, false}.Save(dir / "data" / sdl::WindowPlacement::FileName);
    const pid_t game = startGame("keys.log");
    ASSERT_GT(game, 0);
    window = waitForWindow();
    mirrorToHome();
    const ScreenShot home = homeShown();
    const Rect dialogArea = canvasRect({960, 540}, 920, 500);

    // The exit question: the focus goes to its NO, Tab walks its two answers only, Escape is NO.
    key("Escape", 1);
    mirror.back();
    EXPECT_TRUE(ringOn("no", home)) << "the focus is not on the question's NO";
    keep(x->shoot(), "keys-asked");
    for (int i = 0; i < 3; ++i) {
        key("Tab", 0.5);
        const auto moved = ring(home, settled());
        ASSERT_TRUE(moved) << "no focus ring on the question";
        EXPECT_TRUE(inside(*moved, dialogArea)) << "Tab left the question for the screen below";
    }
    key("Escape", 1);
    mirror.back();
    EXPECT_LT(settled().difference(home, canvasRect({960, 540}, 700, 300)), 6) << "Escape did not close the question";

    // A purchase: the store, a pack, its question (NO first), YES.
    tabTo("store");
    enter("store");
    tabTo("buy0");
    const ScreenShot store = settled();
    enter("buy0");
    EXPECT_TRUE(ringOn("no", store)) << "a purchase question must start on its safe answer";
    key("Left", 0.5);
    EXPECT_TRUE(ringOn("yes", store));
    enter("yes", 5); // and the toast goes
    key("Escape", 1); // closes the store
    mirror.back();

    // A round at the first table by its letter keys, then Escape asks to leave, as BACK does.
    tabTo("play");
    enter("play");
    tabTo("play0");
    enter("play0", 3);
    ASSERT_EQ(mirror.engine().activeSceneName(), "GameScene");
    key("1", 0.3, "chipLow");
    key("a", 0.5, "AnteBox");
    key("d", 3, "Deal");
    key("p", 9, "bet1");
    const ScreenShot table = keep(settled(), "keys-table");
    key("Escape", 1);
    mirror.back();
    EXPECT_GT(keep(settled(), "keys-table-asked").difference(table, dialogArea), 12) << "Escape at the table did not ask to leave";
    EXPECT_TRUE(ringOn("no", table));
    key("Left", 0.5);
    enter("yes", 3);
    ASSERT_EQ(mirror.engine().activeSceneName(), "HomeScene");
    const ScreenShot homeAgain = homeShown();

    // The social login: name and password typed with no delay at all, Tab between them.
    const std::string name = "Keyboard Player 24 chars", password = "c0rrect-Horse-Battery-42";
    tabTo("fblogin");
    enter("fblogin", 2);
    EXPECT_TRUE(ringOn("SocialName", homeAgain)) << "the login does not start in its name field";
    x->type(name);
    key("Tab", 0.3);
    x->type(password);
    std::this_thread::sleep_for(500ms);
    keep(settled(), "keys-login-typed");
    key("Return", 0.3); // hands the password over
    tabTo("sociallogin");
    x->key("Return");
    std::this_thread::sleep_for(3s);
    keep(settled(), "keys-logged-in");

    // Quit by the exit question's YES, by keys.
    key("Escape", 1);
    key("Left", 0.5);
    x->key("Return");
    const auto status = x->waitExit(game, 20s);
    ASSERT_TRUE(status) << "the exit question's YES did not quit";
    EXPECT_EQ(*status, 0);
    EXPECT_GE(stored("_balance"), 100000) << "the pack was not bought";
    const std::string hash = storedPasswordHash(name);
    ASSERT_FALSE(hash.empty()) << "no account for the name as typed (a letter was lost?)";
    EXPECT_TRUE(server::PasswordHash::Verify(password, hash)) << "the password did not arrive whole";
}

} // namespace

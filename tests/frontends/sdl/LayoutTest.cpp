// Every screen of the game laid out at four window sizes with the real fonts: each visible text
// fits its own box and the panel it sits on, no two visible texts or controls overlap unless one
// is marked as drawn over the other on purpose (Element::drawnOver), and no text is smaller
// than 12 pixels. A failure names the screen, the size and the elements.
#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/FontLibrary.h"
#include "frontends/sdl/Placement.h"
#include "fx/GeneralFX.h"
#include "fx/HomeScenePanel.h"
#include "platform/HttpClient.h"
#include "platform/Reachability.h"
#include "platform/SwitchReachability.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Modal.h"
#include "platform/engine/Text.h"
#include "profile/LocalPlayer.h"
#include "profile/PlayerTimeStamps.h"
#include "scenes/BrindleScenes.h"
#include "shell/HomeSceneUIHandler.h"
#include "shell/HomeSceneSingleplayerLobby.h"
#include "shell/HomeSceneStore.h"
#include "shell/HomeSceneSettings.h"
#include "shell/HomeSceneRules.h"
#include "shell/HomeSceneStatistics.h"
#include "shell/HomeSceneRewards.h"
#include "shell/HomeSceneDailyTask1.h"
#include "shell/HomeSceneBouns.h"
#include "shell/SpinWheelAnimation.h"
#include "shell/MysteryGiftAnimation.h"
#include "online/HomeSceneGift.h"
#include "online/HomeSceneRank.h"
#include "online/HomeSceneFeedback.h"
#include "support/SystemReset.h"
#include "table/GameStatsPanel.h"
#include "table/OfflineTable.h"
#include "HomeStart.h"
#include "SdlTestEnvironment.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// With y growing downwards, top is the smaller number; canvas coordinates have to be converted
// before they are stored here.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0; // output pixels, y down
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    // Each edge may stick out by up to slack pixels, which absorbs rounding.
    bool within(const Box& o, float slack) const {
        return left >= o.left - slack && top >= o.top - slack && right <= o.right + slack && bottom <= o.bottom + slack;
    }
    float overlap(const Box& o) const { // the smaller side of the shared rectangle; <= 0: none
        // Boxes that share 10 pixels across and 40 down give 10. With a gap of 5 pixels between
        // them sideways the result is -5, however much they share in height.
        return std::min(std::min(right, o.right) - std::max(left, o.left), std::min(bottom, o.bottom) - std::max(top, o.top));
    }
};

// Points into the live scene without owning anything, so it must not outlast the engine. Pictures
// are stored in the same form, with text set to false.
struct Item {
    const engine::Element* element;
    Box box;        // a control's rectangle, or the pixels a text's letters take
    bool text;
    std::string path;
};

std::string pathOf(const engine::Element& e) {
    std::string path = e.name;
    // Stops before the topmost element, so the root's name is left out: a Label in a Row on a
    // Canvas under the root gives "Canvas/Row/Label".
    for (const engine::Element* p = e.parent(); p && p->parent(); p = p->parent()) path = p->name + "/" + path;
    return path;
}

// Looks at the element and its ancestors up to, but not including, stop. A mark on a container
// thus counts for all that lies in it. With a null stop the search goes on to the root.
bool drawnOverBelow(const engine::Element& e, const engine::Element* stop) {
    for (const engine::Element* p = &e; p && p != stop; p = p->parent())
        if (p->drawnOver) return true;
    return false;
}

// Climbs from the first element and returns the first ancestor that also holds the second. The
// climb starts at the element itself, so the result can be one of the two when one lies inside the
// other. Elements under different roots have none in common and give null.
const engine::Element* commonAncestor(const engine::Element& a, const engine::Element& b) {
    for (const engine::Element* p = &a; p; p = p->parent())
        if (engine::Modal::Inside(b, p)) return p;
    return nullptr;
}

// Collects and judges one screen at one window size. Call walk for every root, then checkOverlaps,
// then read faults. The lists only grow, so each check needs a new object.
class Layout {
public:
    Layout(sdl::FontLibrary& fonts, sdl::CanvasViewport vp, const engine::Element* scope) : fonts_(fonts), vp_(vp), scope_(scope) {}

    // Visits the tree depth first. The placement passed in already includes the element's own
    // position, and panel is the box of the nearest enclosing panel, or null when there is none.
    void walk(const engine::Element& e, const sdl::Placement& at, const Box* panel) {
        // Returning here skips the whole subtree, so children of an inactive element are not
        // measured either.
        if (!e.activeSelf() || e.destroyed()) return;
        const Box box = boxOf(e, at);
        // The boxes are upright rectangles and cannot describe a turned element, so it is not
        // measured. Its children are still visited and judged by their own total rotation.
        const bool rotated = std::abs(at.eulerZ) > 0.5f;
        // Elements outside the scope are walked all the same, because the scope may lie deeper and
        // needs the placement and panel of its ancestors.
        const bool inScope = engine::Modal::Inside(e, scope_);
        // A panel is a drawn picture that is not itself a control: a card, a row, the backdrop.
        // A label below its icon belongs to the icon's panel, not to the icon.
        const auto* image = e.GetComponent<engine::Image>();
        // A nearly transparent picture does not count, nor does one without width, so a text on it
        // is held against the next panel further out.
        const bool isPanel = image && image->enabled() && image->color.a > 0.05f && e.size.width > 0 &&
                             !e.GetComponent<engine::Button>() && !e.GetComponent<engine::InputField>();
        if (inScope && !rotated) {
            if (auto* text = e.GetComponent<engine::Text>(); text && text->enabled() && text->color.a > 0.05f) checkText(e, *text, at, box, panel);
            // A picture that fills the window takes no part in the edge check, though it can still
            // serve as a panel.
            if (image && image->enabled() && image->color.a > 0.05f && !image->fillsWindow && e.size.width > 0)
                pictures_.push_back({&e, box, false, pathOf(e)});
            auto* button = e.GetComponent<engine::Button>();
            auto* field = e.GetComponent<engine::InputField>();
            // Only enabled() is asked, not whether the control can be pressed now, so a greyed-out
            // button must not overlap its neighbours either.
            if ((button && button->enabled()) || (field && field->enabled())) items_.push_back({&e, box, false, pathOf(e)});
        }
        // The address of box may be handed down because the children are finished before this call
        // returns. Children of something that is no panel inherit the panel from above.
        for (int i = 0, n = e.childCount(); i < n; ++i)
            if (const engine::Element* c = e.child(i)) walk(*c, at.of(*c), isPanel ? &box : panel);
    }

    void checkOverlaps() {
        // Starting the inner loop after the outer index compares each pair once and never an item
        // with itself.
        for (std::size_t i = 0; i < items_.size(); ++i)
            for (std::size_t j = i + 1; j < items_.size(); ++j) {
                const Item &a = items_[i], &b = items_[j];
                // Up to 2 shared pixels pass as touching edges.
                if (a.box.overlap(b.box) <= 2) continue;
                const engine::Element* common = commonAncestor(*a.element, *b.element);
                if (common == a.element || common == b.element) continue; // a label on its button
                // The mark counts only below the common ancestor. Higher up it would excuse every
                // overlap between elements that merely share a marked dialog.
                if (drawnOverBelow(*a.element, common) || drawnOverBelow(*b.element, common)) continue;
                faults.push_back("overlap: " + a.path + " and " + b.path);
            }
        // A text is either on a picture or beside it, never across its edge.
        for (const Item& t : items_) {
            if (!t.text || onAControl(*t.element)) continue; // a control's label goes where its control goes
            for (const Item& p : pictures_) {
                // Apart or fully inside is fine. A text from 100 to 200 on a picture that ends at
                // 150 shares 50 pixels and sticks out by 50, which is a fault.
                if (t.box.overlap(p.box) <= 2 || t.box.within(p.box, 1)) continue;
                const engine::Element* common = commonAncestor(*t.element, *p.element);
                // A text inside the picture's own subtree is left to the panel check in checkText.
                if (common == t.element || common == p.element) continue;
                if (drawnOverBelow(*t.element, common) || drawnOverBelow(*p.element, common)) continue;
                faults.push_back("across a picture's edge: " + t.path + " and " + p.path);
            }
        }
    }

    // One sentence per fault, with the paths of the elements; the test puts the screen and the
    // size in front.
    std::vector<std::string> faults;

private:
    static bool onAControl(const engine::Element& e) {
        // Begins at the parent, so the answer is about being a label on a control, not about being
        // one.
        for (const engine::Element* p = e.parent(); p; p = p->parent())
            if (p->GetComponent<engine::Button>() || p->GetComponent<engine::InputField>()) return true;
        return false;
    }

    Box boxOf(const engine::Element& e, const sdl::Placement& at) const {
        const sdl::PixelPoint c = vp_.toPixels(at.x, at.y);
        // Position marks the centre, and the absolute scale keeps a mirrored element's size
        // positive. A 200 by 80 element at scale 1 in a viewport of scale 0.5, centred on pixel
        // (640, 360), covers 590 to 690 and 340 to 380.
        const float w = e.size.width * std::abs(at.scaleX) * vp_.scale(), h = e.size.height * std::abs(at.scaleY) * vp_.scale();
        return {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
    }

    // Finds the pixels a text really uses: settles the font size, renders the text, scans for the
    // columns with ink, then places that block in the element's box by its alignment. The result
    // is held against the box and the panel and kept for the overlap check. A text that cannot be
    // rendered is left out.
    void checkText(const engine::Element& e, const engine::Text& text, const sdl::Placement& at, const Box& box, const Box* panel) {
        // True for an empty text as well, which has no letters to measure.
        if (std::all_of(text.text.begin(), text.text.end(), [](char c) { return c == ' ' || c == '\n'; })) return;
        const std::string path = pathOf(e);
        // Rounded to whole pixels: size 40 at scale 1 in a viewport of scale 0.5 gives 20.
        int px = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * std::abs(at.scaleY) * vp_.scale()));
        if (text.shrinkToFit > 0) { // as the renderer draws it: smaller, down to its least size, until it fits
            // The lower limit is scaled like the size itself, so 24 becomes 12 at half scale, and
            // it never drops below 3.
            const int least = std::max(3, static_cast<int>(std::lround(static_cast<float>(text.shrinkToFit) * std::abs(at.scaleY) * vp_.scale())));
            int w = 0, h = 0;
            // Measures the text as a single line and takes off one pixel at a time until it fits.
            // A missing font or a failed measurement also ends the loop, so it cannot run for
            // ever.
            while (px > least && fonts_.font(px, text.bold) && TTF_SizeUTF8(fonts_.font(px, text.bold), text.text.c_str(), &w, &h) == 0 &&
                   static_cast<float>(w) > box.width())
                --px;
        }
        // Tested after the shrinking, so a text that fits only by becoming tiny is reported.
        // Measuring goes on, and the same text can cause a second fault.
        if (px < 12) faults.push_back("smaller than 12 px (" + std::to_string(px) + "): " + path + " \"" + text.text + "\"");
        TTF_Font* font = fonts_.font(std::max(1, px), text.bold);
        if (!font) return;
        // A width of 0 makes SDL_ttf break only at line breaks in the text. A text that shrinks to
        // fit is never wrapped.
        const int wrap = text.wrap && text.shrinkToFit == 0 ? std::max(1, static_cast<int>(std::lround(box.width()))) : 0;
        int align = TTF_WRAPPED_ALIGN_CENTER;
        switch (text.alignment) {
        case engine::TextAnchor::UpperLeft: case engine::TextAnchor::MiddleLeft: case engine::TextAnchor::LowerLeft: align = TTF_WRAPPED_ALIGN_LEFT; break;
        case engine::TextAnchor::UpperRight: case engine::TextAnchor::MiddleRight: case engine::TextAnchor::LowerRight: align = TTF_WRAPPED_ALIGN_RIGHT; break;
        default: break;
        }
        // The alignment is a setting of the font object, not of the render call, so it has to be
        // set before each rendering or the previous text's would apply.
        TTF_SetFontWrappedAlign(font, align);
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(wrap));
        if (!rendered) return;
        // Converted so that alpha is known to sit in the top byte of each 32-bit pixel, which the
        // scan below depends on.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!s) return;
        // The columns the letters take inside the rendered block, which may be as wide as the wrap.
        int inkLeft = s->w, inkRight = -1;
        for (int y = 0; y < s->h; ++y) {
            // Rows are found by pitch, counted in bytes, because a surface may pad its rows beyond
            // the visible width.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            // Alpha of 40 or less is taken as the faint rim of smoothed letters and does not widen
            // the text.
            for (int x = 0; x < s->w; ++x)
                if ((row[x] >> 24) > 40) inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
        }
        const float blockW = static_cast<float>(s->w), skip = static_cast<float>(TTF_FontLineSkip(font));
        // The number of lines after wrapping is worked back from the height: 75 pixels with a line
        // skip of 25 are 3 lines.
        const int lines = std::max(1, static_cast<int>(std::lround(static_cast<float>(s->h) / skip)));
        // The width and height have been copied out by now; the surface must not be used below
        // this point.
        SDL_FreeSurface(s);
        if (inkRight < 0) return;
        // Two lines with a skip of 30 at 24 pixels count as 30 + 24 = 54, not 60.
        const float ink = static_cast<float>(lines - 1) * skip + static_cast<float>(px); // letters, without the last line's leading
        float blockLeft = box.left;
        if (align == TTF_WRAPPED_ALIGN_RIGHT) blockLeft = box.right - blockW;
        else if (align == TTF_WRAPPED_ALIGN_CENTER) blockLeft = box.left + (box.width() - blockW) / 2;
        // Both end columns belong to the ink, hence the 1: columns 3 to 10 are 8 wide.
        const float left = blockLeft + static_cast<float>(inkLeft), w = static_cast<float>(inkRight - inkLeft + 1);
        // Centred by height unless the alignment names the upper or lower edge.
        float top = box.top + (box.height() - ink) / 2;
        if (text.alignment == engine::TextAnchor::UpperLeft || text.alignment == engine::TextAnchor::UpperCenter ||
            text.alignment == engine::TextAnchor::UpperRight)
            top = box.top;
        else if (text.alignment == engine::TextAnchor::LowerLeft || text.alignment == engine::TextAnchor::LowerCenter ||
                 text.alignment == engine::TextAnchor::LowerRight)
            top = box.bottom - ink;
        const Box letters{left, top, left + w, top + ink};
        // The sides are checked by position, the height only by size, each with 2 pixels of
        // tolerance. A text that already leaves its box is not reported for its panel as well.
        if (left < box.left - 2 || left + w > box.right + 2 || ink > box.height() + 2)
            faults.push_back("leaves its box: " + path + " \"" + text.text + "\"");
        else if (panel && !letters.within(*panel, 1))
            faults.push_back("leaves its panel: " + path + " \"" + text.text + "\"");
        // Stored with the box of the letters rather than the element's, so a wide, mostly empty
        // text box does not collide with its neighbours.
        items_.push_back({&e, letters, true, path});
    }

    sdl::FontLibrary& fonts_;
    sdl::CanvasViewport vp_;
    const engine::Element* scope_;
    std::vector<Item> items_;
    // Kept apart from items_ because pictures may lie over one another freely; they matter only
    // where a text crosses their edge. A button with a picture appears in both lists.
    std::vector<Item> pictures_;
};

// The members are public because the screens' setup functions are lambdas that reach the fixture
// through a LayoutTest reference, which protected members would not allow.
class LayoutTest : public ::testing::Test {
public:
    void SetUp() override {
        sdltest::useDummyDrivers();
        // The library counts its initialisations, so it is started only when it is not running
        // yet.
        if (TTF_WasInit() == 0) {
            ASSERT_EQ(TTF_Init(), 0);
        }
        fonts = std::make_unique<sdl::FontLibrary>();
        ASSERT_TRUE(fonts->available()) << "the game's fonts are missing";
    }
    void TearDown() override {
        // The engine goes first, so that no scene is left alive when the state it works with is
        // reset.
        engine_.reset();
        testsupport::ResetSystemState();
    }

    void startAtHome() {
        engine_.reset();
        testsupport::ResetSystemState();
        // Set after the reset, which could otherwise undo it, and before the game starts, so the
        // screens open as they do with a connection.
        platform::Reachability::SetInstance(std::make_shared<platform::SwitchReachability>(true));
        engine_ = sdltest::StartAtHome();
        ASSERT_EQ(engine_->activeSceneName(), "HomeScene");
    }
    engine::Engine& eng() { return *engine_; }
    // Dereferenced without a check, so it is for use only once startAtHome has reached the home
    // screen.
    HomeSceneUIHandler& home() { return *HomeSceneUIHandler::Instance; }
    void press(const std::string& name, double settle = 1) {
        // Takes the first match over all roots. A missing name ends only this helper, not the test
        // that called it; the big test therefore asks for fatal failures after each setup.
        engine::Element* found = nullptr;
        for (engine::Element* root : engine_->roots())
            if (!found && root) found = root->FindDeep(name);
        ASSERT_NE(found, nullptr) << name;
        engine_->input().PressControl(*found);
        engine_->Advance(settle);
    }
    void wait(double seconds) { engine_->Advance(seconds); }
    engine::Element* shown(HomeScenePanel* panel) {
        panel->Display();
        // Time for the panel to finish opening, so that it is measured at rest.
        wait(1.5);
        return &panel->element();
    }
    OfflineTable* table() { return engine_->sceneRoot().GetComponentInChildren<OfflineTable>(); }

    // Measures the scene as it stands for one viewport. Each root starts from an empty placement
    // and without a panel.
    std::vector<std::string> faults(const sdl::CanvasViewport& vp, const engine::Element* scope) {
        Layout layout(*fonts, vp, scope);
        for (engine::Element* root : engine_->roots())
            if (root) layout.walk(*root, sdl::Placement{}.of(*root), nullptr);
        layout.checkOverlaps();
        return layout.faults;
    }

    std::unique_ptr<sdl::FontLibrary> fonts;
    std::unique_ptr<engine::Engine> engine_;
};

struct Screen {
    const char* name;
    // Sets the screen up; answers the element whose subtree is checked (nullptr: everything shown).
    std::function<engine::Element*(LayoutTest&)> show;
};

TEST_F(LayoutTest, everyScreenFitsItsTextsWithoutOverlapsAtEveryWindowSize) {
    // Asked only after the question has been opened, since the topmost dialog does not exist
    // before.
    auto topModal = [](LayoutTest& t) { return engine::Modal::Top(t.eng()); };
    auto toTable = [](LayoutTest& t) {
        t.press("play");
        t.press("play0", 3);
        EXPECT_EQ(t.eng().activeSceneName(), "GameScene");
    };
    // Each entry starts from a new game at the home screen, so it may change the player or leave a
    // panel open without touching the next one.
    const std::vector<Screen> screens = {
        {"home", [](LayoutTest&) -> engine::Element* { return nullptr; }},
        {"home, a long name and a large balance", [](LayoutTest& t) -> engine::Element* {
             // Extreme values on purpose: a long name and a balance of twelve digits take the most
             // room these labels are tried with.
             LocalPlayer::name = "Wolfgang Amadeus Mozart";
             LocalPlayer::balance = 987654321098;
             t.home().updateUI();
             t.wait(0.5);
             return nullptr;
         }},
        {"home, the slot bonus counting down", [](LayoutTest& t) -> engine::Element* {
             // Only half an hour since the last bonus, so the countdown is on the screen instead
             // of the offer.
             LocalPlayer::lastBounsTime = PlayerTimeStamps::HoursAgo(0.5);
             t.wait(1.5);
             return nullptr;
         }},
        {"store", [](LayoutTest& t) { return t.shown(t.home().StorePanel); }},
        {"settings", [](LayoutTest& t) { return t.shown(t.home().SettingsPanel); }},
        {"settings' login", [](LayoutTest& t) { t.shown(t.home().SettingsPanel); t.home().SettingsPanel->Loginpop->SetActive(true); t.wait(0.5); return t.home().SettingsPanel->Loginpop; }},
        {"rules", [](LayoutTest& t) { return t.shown(t.home().RulesPanel); }},
        {"statistics", [](LayoutTest& t) { return t.shown(t.home().StatisticsPanel); }},
        {"profile editor", [](LayoutTest& t) { t.shown(t.home().StatisticsPanel); t.press("edit"); return t.home().StatisticsPanel->EditBox; }},
        {"daily tasks", [](LayoutTest& t) { return t.shown(t.home().DailyTaskPanel); }},
        {"rewards", [](LayoutTest& t) { return t.shown(t.home().RewardsPanel); }},
        {"leaderboard", [](LayoutTest& t) { return t.shown(t.home().RankPanel); }},
        {"gifts", [](LayoutTest& t) { return t.shown(t.home().GiftPanel); }},
        {"feedback", [](LayoutTest& t) { return t.shown(t.home().Feedbackpanel); }},
        {"slot bonus", [](LayoutTest& t) { return t.shown(t.home().BounsPanel); }},
        {"spin wheel", [](LayoutTest& t) { return t.shown(t.home().SpinwheelPanel); }},
        {"mystery gift", [](LayoutTest& t) { return t.shown(t.home().MysterAnimationPanel); }},
        {"lobby", [](LayoutTest& t) { t.press("play"); return &t.home().SinglePlayerPanel->element(); }},
        {"exit question", [topModal](LayoutTest& t) { t.eng().input().PressBack(); t.wait(0.5); return topModal(t); }},
        {"a notice", [topModal](LayoutTest& t) { GeneralFX::instance->ShowDialog("You have recieved \n$5000 Chips", true, [] {}); t.wait(0.5); return topModal(t); }},
        {"the login question", [topModal](LayoutTest& t) { GeneralFX::instance->ShowFacebookDialog(HomeSceneUIHandler::LoginQuestion, [] {}, [] {}); t.wait(0.5); return topModal(t); }},
        {"a toast", [](LayoutTest& t) { GeneralFX::instance->ShowToast("You have already Completed this task", 4, t.home().ToastPanel); t.wait(0.6); return t.home().ToastPanel; }},
        {"rating", [topModal](LayoutTest& t) { GeneralFX::instance->ShowRatingPopUp(t.home().ToastPanel); t.wait(0.5); return topModal(t); }},
        {"social login", [topModal](LayoutTest& t) { t.press("fblogin", 1); return topModal(t); }},
        {"table, betting", [toTable](LayoutTest& t) { toTable(t); t.press("chipLow", 0.3); t.press("AnteBox", 1.5); return nullptr; }},
        {"table, deciding", [toTable](LayoutTest& t) { toTable(t); t.press("AnteBox", 1.5); t.press("Deal", 4); return nullptr; }},
        {"table, settled", [toTable](LayoutTest& t) { toTable(t); t.press("AnteBox", 1.5); t.press("Deal", 4); t.press("bet1", 2.5); return nullptr; }},
        {"table, over", [toTable](LayoutTest& t) { toTable(t); t.press("AnteBox", 1.5); t.press("Deal", 4); t.press("bet1", 9); return nullptr; }},
        {"table statistics", [toTable, topModal](LayoutTest& t) { toTable(t); t.press("stats", 1); return topModal(t); }},
    };
    // Three sizes of 16:9 and one of 1024 by 600, which is a little narrower in shape. The
    // smallest ones are the hardest test for the 12 pixel limit.
    const std::vector<std::pair<int, int>> sizes = {{1920, 1080}, {1536, 864}, {1280, 720}, {1024, 600}};

    // Faults are gathered over all screens and sizes and reported together, so one run shows the
    // full list.
    std::ostringstream report;
    int count = 0;
    for (const Screen& screen : screens) {
        startAtHome();
        engine::Element* scope = screen.show(*this);
        // A failed ASSERT in a helper has returned only from that helper. Going on would measure a
        // screen that was never set up.
        if (HasFatalFailure()) return;
        for (auto [w, h] : sizes) {
            // The engine is told the visible part of the canvas before measuring, so elements
            // placed by the screen's size stand where this window would show them.
            eng().SetScreenSize(sdl::CanvasViewport::fit(w, h).visibleWidth(), sdl::CanvasViewport::fit(w, h).visibleHeight());
            for (const std::string& fault : faults(sdl::CanvasViewport::fit(w, h), scope)) {
                report << screen.name << " at " << w << "x" << h << ": " << fault << "\n";
                ++count;
            }
        }
    }
    EXPECT_EQ(count, 0) << report.str();
}

// The gifts' tabs: the one of the page shown is marked, and a list with nothing in it says what
// that means and what to do.
TEST_F(LayoutTest, theGiftsTabsMarkThePageShownAndAnEmptyListSaysSo) {
    startAtHome();
    engine::Element& gifts = *shown(home().GiftPanel);
    // Adds "Mark" to the name, so "recv" looks up recvMark, and reads its first child, which is
    // active only for the page shown.
    auto lit = [&](const char* mark) { return gifts.FindDeep(std::string(mark) + "Mark")->child(0)->activeSelf(); };
    // Gives an empty string both when the note is missing and when it is hidden, so comparing with
    // "" means that nothing is shown.
    auto note = [&](const char* list) {
        const engine::Element* e = gifts.FindDeep(std::string(list) + "Empty");
        return e && e->activeInHierarchy() ? e->GetComponent<engine::Text>()->text : std::string();
    };
    EXPECT_TRUE(lit("recv"));
    EXPECT_FALSE(lit("send"));
    EXPECT_NE(note("RecievContainer").find("No gifts waiting"), std::string::npos) << note("RecievContainer");
    // The helper lets a second pass after the press, so the pages have changed over before the
    // marks are read.
    press("send");
    EXPECT_TRUE(lit("send"));
    EXPECT_FALSE(lit("recv"));
    // The note of the page just left has to go, or two notes would be shown at once.
    EXPECT_EQ(note("RecievContainer"), "");
    EXPECT_NE(note("contentPage").find("INVITE"), std::string::npos) << "no friends: the page says how to get some";
}

} // namespace

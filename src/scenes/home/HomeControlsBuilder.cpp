/*
 * Places the home screen's controls in four groups around the canvas and wires them to one
 * handler. A press calls OnUIButtonClick with the control's own name, so the name strings here are
 * the keys the handler has to recognise. While building, the groups also store in the handler the
 * pointers and sprites it needs to change captions, pictures and visibility later. The handler is
 * captured by reference and must outlive the controls.
 */
#include "scenes/home/HomeControlsBuilder.h"

#include "platform/PurchaseService.h"

#include "art/SpriteNames.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "scenes/home/HomeStyle.h"
#include "shell/HomeSceneUIHandler.h"
#include "shell/ShownWhileHidden.h"

#include <string>

namespace {

using HS = HomeStyle;

// A control that reports its own name to the home screen's dispatch.
std::shared_ptr<engine::Element> control(engine::Element* parent, HomeSceneUIHandler& home, const std::string& name, const std::string& caption,
                                         engine::Vec3 at, engine::Size size, bool gold = false, int fontSize = 30) {
    // The name is copied into the handler, since the caller's string may be a temporary, as it is
    // for the literals passed below. Renaming a control here also changes what the dispatch
    // receives.
    return HS::Button(parent, name, caption, at, size, [&home, name] { home.OnUIButtonClick(name); }, gold, fontSize);
}

// A bonus tile of the right column: a pressable picture with a caption below it.
std::shared_ptr<engine::Element> tile(engine::Element* parent, HomeSceneUIHandler& home, const std::string& name, const std::string& caption,
                                      engine::Vec3 at, engine::Sprite picture) {
    auto element = HS::Picture(parent, name, at, {170, 150}, std::move(picture));
    // HS::Picture leaves presses off, so the tile has to turn them on for its Button to be
    // reached.
    element->GetComponent<engine::Image>()->raycastTarget = true;
    // The box is 170 by 150 but the wheel's sprite is 150 by 150; keeping the aspect stops it from
    // being stretched into an oval.
    element->GetComponent<engine::Image>()->preserveAspect = true;
    element->AddComponent<engine::Button>().onClick.AddListener([&home, name] { home.OnUIButtonClick(name); });
    HS::Label(element.get(), "caption", caption, {0, -88, 0}, {260, 34}, 24, HS::Cream, true);
    return element;
}

void topBar(engine::Element& canvas, HomeSceneUIHandler& home) {
    // Nothing is bought where the purchase service takes no payment.
    const bool paid = platform::PurchaseService::instance().TakesPayment();
    auto store = control(&canvas, home, "store", paid ? "BUY CHIPS" : "FREE CHIPS", {415, 470, 0}, {300, 96}, true, paid ? 34 : 30);
    HS::Picture(store.get(), "Coin", {-112, 0, 0}, {46, 46}, HS::Sprite(art::Coin, {46, 46}));
    // Child 0 is the caption that HS::Button styles. It moves 24 to the right to make room for the
    // coin, which spans x -135 to -89. The coin was added after it and so doesn't take its place
    // as child 0.
    store->child(0)->localPosition = {24, 0, 0};
    control(&canvas, home, "settings", "SETTINGS", {680, 470, 0}, {200, 96});
    control(&canvas, home, "back", "EXIT", {865, 470, 0}, {140, 96});
}

void leftColumn(engine::Element& canvas, HomeSceneUIHandler& home) {
    const struct {
        const char* name;
        const char* caption;
    } rows[] = {{"dailytask", "DAILY TASKS"}, {"rewards", "REWARDS"}, {"stats", "STATISTICS"}, {"rank", "LEADERBOARD"}, {"rules", "RULES"}};
    float y = 250;
    // The table's order is the order on screen from top to bottom. Controls are 92 high and 112
    // apart, so 20 stays free between them: y runs 250, 138, 26, -86, -198.
    for (const auto& row : rows) {
        control(&canvas, home, row.name, row.caption, {-770, y, 0}, {320, 92});
        y -= 112;
    }
}

void rightColumn(engine::Element& canvas, HomeSceneUIHandler& home) {
    auto column = HS::Group(&canvas, "Bonuses", {720, 0, 0});
    // Index 0 is the waiting picture and 1 the ready one, and the tile starts as waiting.
    home.BounsSprite = {HS::Sprite(art::BonusWaiting, {170, 150}), HS::Sprite(art::BonusReady, {170, 150})};
    auto bonus = tile(column.get(), home, "bouns", "SLOT BONUS", {-110, 255, 0}, home.BounsSprite[0]);
    // The countdown's parent is the bonus picture: the countdown shows its state, below the
    // picture's clock.
    auto& countdown = HS::Label(bonus.get(), "bounstext", "", {0, -26, 0}, {160, 40}, 28, HS::Cream, true);
    home.bounstext = &countdown;

    // The wheel's control hides until a day has passed; the dimmed wheel below says when.
    auto wheel = HS::Group(column.get(), "SpinWheelArea", {110, 255, 0});
    auto waiting = HS::Group(wheel.get(), "WheelWaiting");
    HS::Picture(waiting.get(), "Wheel", {0, 0, 0}, {150, 150}, HS::Sprite(art::Wheel, {150, 150}), {1, 1, 1, 0.3f});
    home.spinWheelCaption = &HS::Label(waiting.get(), "WheelCaption", "", {0, -88, 0}, {260, 34}, 22, HS::Muted, true);
    auto spin = tile(wheel.get(), home, "spinwheel", "SPIN WHEEL", {0, 0, 0}, HS::Sprite(art::Wheel, {150, 150}));
    HS::Picture(spin.get(), "Pointer", {0, 70, 0}, {40, 44}, HS::Sprite(art::WheelPointer, {40, 44}));
    home.spinbutton = spin.get();
    // The mirror sits on the group around both elements, not on the one it switches. Hiding
    // spinbutton brings up the dimmed wheel with its caption, and showing it takes them away, so
    // the handler needs to switch just the one element. Both wheels are centred on the same spot.
    auto& mirror = wheel->AddComponent<ShownWhileHidden>();
    mirror.other = spin.get();
    mirror.shown = waiting.get();

    // The order is the reverse of BounsSprite: here 0 is ready and 1 is waiting. The chest
    // therefore starts on index 1, and an index can't be carried over from one array to the other.
    home.MysteryGiftSprite = {HS::Sprite(art::MysteryReady, {170, 150}), HS::Sprite(art::MysteryWaiting, {170, 150})};
    auto chest = tile(column.get(), home, "mystrygift", "MYSTERY GIFT", {-110, 40, 0}, home.MysteryGiftSprite[1]);
    home.MystryGiftButton = chest->GetComponent<engine::Button>();

    auto video = tile(column.get(), home, "watchvideo", "WATCH VIDEO", {110, 40, 0}, HS::Sprite(art::ButtonGold, {150, 130}));
    // Shrinks the tile's usual 170 by 150 to the size the gold sprite was requested at.
    video->size = {150, 130};
    HS::Label(video.get(), "Play", "\u25B6", {0, 22, 0}, {150, 70}, 56, HS::Ink, true);
    home.watchVideoText = &HS::Label(video.get(), "watchVideoText", "", {0, -34, 0}, {150, 50}, 36, HS::Ink, true);
}

void bottomBar(engine::Element& canvas, HomeSceneUIHandler& home) {
    auto chips = HS::Picture(&canvas, "ChipCount", {-720, -462, 0}, {400, 90}, HS::Sprite(art::Panel, {400, 90}));
    HS::Picture(chips.get(), "Coin", {-155, 0, 0}, {50, 50}, HS::Sprite(art::Coin, {50, 50}));
    home.RewardsBalance = &HS::Label(chips.get(), "RewardsBalance", "", {30, 0, 0}, {300, 60}, 38, HS::Gold, true, engine::TextAnchor::MiddleLeft);
    home.RewardsBalance->shrinkToFit = 22; // every digit of a large balance

    control(&canvas, home, "invite", "INVITE", {-330, -462, 0}, {240, 90});
    auto gift = control(&canvas, home, "gift", "GIFTS", {-70, -462, 0}, {240, 90});
    // The badge's centre lies near the button's top right corner at {120, 45}, so it juts out by
    // 11 to the right and 15 above. It lets presses through to the button and stays hidden until
    // there is something to count.
    auto badge = HS::Picture(gift.get(), "giftping", {105, 34, 0}, {52, 52}, HS::Sprite(art::Circle, {52, 52}), {0.86f, 0.1f, 0.12f, 1});
    HS::Label(badge.get(), "count", "0", {0, 0, 0}, {52, 52}, 28, engine::Color::white(), true);
    badge->SetActive(false);
    // The long caption gets size 24 instead of the usual 30 to suit the 360 wide button.
    home.FBbutton = control(&canvas, home, "fblogin", "BRINDLE SOCIAL LOGIN", {250, -462, 0}, {360, 90}, false, 24).get();
    control(&canvas, home, "feedback", "FEEDBACK", {560, -462, 0}, {220, 90});
}

} // namespace

void HomeControlsBuilder::Build(engine::Element& canvas, HomeSceneUIHandler& home) {
    topBar(canvas, home);
    leftColumn(canvas, home);
    rightColumn(canvas, home);
    bottomBar(canvas, home);
}

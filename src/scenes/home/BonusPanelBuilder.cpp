/*
 * Builds the slot-bonus panel and hands its moving parts to the HomeSceneBouns component: the
 * machine's image and lever frames, the strip of amounts, the balance text and the toast anchor.
 * The reel is placed from fractions of the machine's size, so it follows the painted window when
 * the machine is moved. Both controls report to the component's OnUIButtonClick under their own
 * names.
 */
#include "scenes/home/BonusPanelBuilder.h"

#include "art/SlotPainter.h"
#include "art/SpriteNames.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/home/BonusPanelStyle.h"
#include "shell/HomeSceneBouns.h"

namespace {

// The machine's picture and where its painted reel window lies within it.
constexpr engine::Size Machine{760, 820};
constexpr engine::Vec3 MachineAt{-40, -20, 0};
// Offsets are fractions of the picture: x = -40 - 45.6 = -85.6 and y = -20 - 7.5 = -27.5.
constexpr engine::Vec3 ReelAt{MachineAt.x - 0.06f * Machine.width, MachineAt.y - 0.0092f * Machine.height, 0};
// Comes to about 486 x 316, the whole-pixel size the strip's sprite is requested at below; a
// change here needs the same change there.
constexpr engine::Size Reel{0.64f * Machine.width, 0.386f * Machine.height};

} // namespace

HomeSceneBouns& BonusPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("BounsPanel", &parent);
    auto& panel = host->AddComponent<HomeSceneBouns>();
    auto card = BonusPanelStyle::Backdrop(*host, "BounsCard");
    panel.Panel = card.get();
    BonusPanelStyle::Title(*card, "SLOT BONUS");

    auto machine = SceneKit::Panel(card.get(), "SlotImage", MachineAt, Machine, SceneKit::Sprite(art::SlotFrame(0), 760, 820));
    panel.SlotImage = machine->GetComponent<engine::Image>();
    // Frame 0 is the picture already on the machine, so the list begins with the lever as first
    // shown.
    for (int f = 0; f < art::SlotPainter::LeverFrames; ++f) panel.frames.push_back(SceneKit::Sprite(art::SlotFrame(f), 760, 820));

    auto reel = SceneKit::Panel(card.get(), "Reel", ReelAt, Reel, SceneKit::Sprite(art::SlotStrip, 486, 316));
    reel->GetComponent<engine::Image>()->raycastTarget = false;
    // The amounts hang from this element, so moving it scrolls them together. The win line is a
    // child of the reel instead and stays still.
    auto strip = engine::Element::Create("contentPage", reel.get());
    panel.contentPage = strip.get();
    // A third of the reel's height, about 105.5, so three amounts fit in the window at once.
    panel.entryHeight = Reel.height / 3;
    auto entry = SceneKit::Label(strip.get(), "Amount", "$0", {0, 0, 0}, {Reel.width, panel.entryHeight}, 66, BonusPanelStyle::Ruby);
    entry->GetComponent<engine::Text>()->bold = true;
    // The win line across the reel's middle.
    auto line = SceneKit::Panel(reel.get(), "WinLine", {0, 0, 0}, {Reel.width, 4}, SceneKit::Sprite(art::White, 4, 4), BonusPanelStyle::GoldLine);
    line->GetComponent<engine::Image>()->raycastTarget = false;
    line->drawnOver = true; // across the amount it marks, on purpose

    // The win is announced over the title, clear of the reel and its win line.
    auto announce = engine::Element::Create("WinToast", card.get());
    announce->localPosition = {0, 480, 0};
    panel.ToastPanel = announce.get();

    panel.BalanceText = &BonusPanelStyle::Balance(*card, {0, -470, 0});
    // The element's name and the string passed to the handler are written separately and have to
    // be kept the same.
    BonusPanelStyle::GoldButton(*card, "bouns", "SPIN", {640, -120, 0}, [&panel] { panel.OnUIButtonClick("bouns"); });
    BonusPanelStyle::CloseButton(*card, "back", [&panel] { panel.OnUIButtonClick("back"); });
    card->SetActive(false);
    return panel;
}

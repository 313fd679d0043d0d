/*
 * Builds the table scene in code: it creates the canvas, attaches an OfflineTable and fills that
 * component's pointers and sprite lists while the felt, spots, cards, chip selectors, buttons and
 * player panel are made. The build functions share no state but the table and one set of four chip
 * pictures. Their order matters twice: elements made later lie over earlier ones, and the card
 * pictures must be loaded before the moving card can use the back. Many parts start hidden or
 * empty, ready for the table to show and fill them.
 */
#include "scenes/GameScene.h"

#include "art/Palette.h"
#include "art/SpriteNames.h"
#include "cards/GameValues.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "profile/GameVar.h"
#include "scenes/FeedbackTemplates.h"
#include "scenes/GameSceneLayout.h"
#include "scenes/GameSceneStats.h"
#include "scenes/SceneKit.h"
#include "table/BlinkObject.h"
#include "table/Blinkeobject.h"
#include "table/OfflineTable.h"
#include "online/TextToSpeech.h"
#include "platform/engine/AudioSource.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using L = GameSceneLayout;
using engine::Color;
using engine::Element;
using engine::Vec3;

constexpr Color Gold = art::palette::LabelGold;
constexpr Color Cream = art::palette::LabelCream;
// White at 16 percent, so the felt stays visible through a spot.
constexpr Color SpotInk{1, 1, 1, 0.16f};
constexpr Color Glow = art::palette::LabelGold.WithAlpha(0.45f);

// Asks for the picture at the size it is shown in; a fraction of a unit is cut off, not rounded.
engine::Sprite sprite(const std::string& name, engine::Size size) {
    return SceneKit::Sprite(name, static_cast<int>(size.width), static_cast<int>(size.height));
}

// Makes an element with a place but no picture, to hold children. Most builders let the shared_ptr
// go and keep only a raw pointer in the table, so they rely on the parent to hold its children.
std::shared_ptr<Element> group(Element* parent, const std::string& name, Vec3 position = {}) {
    auto element = Element::Create(name, parent);
    element->localPosition = position;
    return element;
}

// Neither helper checks for a missing component, so pass textOf only what a label made and imageOf
// only what a panel or button made.
engine::Text& textOf(const std::shared_ptr<Element>& element) { return *element->GetComponent<engine::Text>(); }
engine::Image& imageOf(const std::shared_ptr<Element>& element) { return *element->GetComponent<engine::Image>(); }

// A picture that only shows; it lets presses through to what lies below.
std::shared_ptr<Element> picture(Element* parent, const std::string& name, Vec3 position, engine::Size size, engine::Sprite pic,
                                 Color color = Color::white()) {
    auto element = SceneKit::Panel(parent, name, position, size, std::move(pic), color);
    imageOf(element).raycastTarget = false;
    return element;
}

std::shared_ptr<Element> label(Element* parent, const std::string& name, const std::string& text, Vec3 position, engine::Size size,
                               int fontSize, Color color = Cream, bool bold = false) {
    auto element = SceneKit::Label(parent, name, text, position, size, fontSize, color);
    textOf(element).bold = bold;
    return element;
}

// A control button: a named face with a caption, pressed by name; OfflineTable binds it.
std::shared_ptr<Element> control(Element* parent, const std::string& name, const std::string& caption, Vec3 position,
                                 engine::Size size, bool callToAction = false) {
    auto element = SceneKit::Button(parent, name, caption, position, size, nullptr);
    // The gold face replaces the one SceneKit::Button gave, and is drawn at the button's own size.
    if (callToAction) imageOf(element).sprite = sprite(art::ButtonGold, size);
    return element;
}

// Lays five hidden slots in a row centred on `row` and stores the row through `field`, a reference
// to one of the table's pointers. The slots are named after the row, such as "DealerCards0".
void buildCardRow(Element* parent, const std::string& name, Vec3 row, engine::Sprite back, Element*& field) {
    auto slots = group(parent, name, row);
    for (int i = 0; i < 5; ++i) {
        // Slot 2 is the middle: the offsets run from -2 to +2 card gaps, so slot 0 lies two gaps
        // to the left.
        auto slot = picture(slots.get(), name + std::to_string(i), {(static_cast<float>(i) - 2) * L::CardGap, 0, 0}, L::Card, back);
        slot->SetActive(false);
    }
    field = slots.get();
}

// One bet line: four chips stacked on the spot, child k the chip of denomination k, all hidden.
Element* buildChipLine(Element* parent, const std::string& name, Vec3 spot, const std::array<engine::Sprite, 4>& chips) {
    auto line = group(parent, name, spot);
    for (int k = 0; k < 4; ++k) {
        // The steps -1.5, -0.5, 0.5 and 1.5 centre the stack on the spot: chip 0 lies at (-24,
        // -10.5) and chip 3 at (24, 10.5), so each chip leaves part of the one below visible.
        const float step = static_cast<float>(k) - 1.5f;
        auto chip = picture(line.get(), name + std::to_string(k), {step * 16, step * 7, 0}, L::LineChip, chips[static_cast<std::size_t>(k)]);
        chip->SetActive(false);
    }
    return line.get();
}

// Returns a function that makes one moving chip or card per call. It runs long after the builder
// has returned, so it captures by value; `name` is only a pointer, so pass a string literal.
engine::Prefab movingTemplate(const char* name, engine::Size size, engine::Sprite pic) {
    return [name, size, pic] {
        auto moving = SceneKit::Panel(nullptr, name, {0, 0, 0}, size, pic);
        // Something in flight must not catch a press meant for the button or spot below it.
        moving->GetComponent<engine::Image>()->raycastTarget = false;
        return moving;
    };
}

void buildFelt(Element* canvas, OfflineTable& table, int tableIndex) {
    // Filled first, because both table pictures below index into this list. The index is taken
    // modulo 6, so table 7 would use felt 1; it must not be negative, which the clamp in Build
    // ensures.
    for (int i = 0; i < 6; ++i) table.TableSprites.push_back(sprite(art::Felt(i), L::Screen));
    // The room round the table fills the window at any shape: a dark cloth, not the table again.
    auto room = picture(canvas, "Room", {0, 0, 0}, L::Screen, sprite(art::Backdrop(1), L::Screen), {0.35f, 0.35f, 0.35f, 1});
    imageOf(room).fillsWindow = true;
    // The table's own picture by its index is kept, but not drawn: the felt below shows the table.
    auto felted = picture(canvas, "tableImage", L::FeltAt, L::Felt, table.TableSprites[static_cast<std::size_t>(tableIndex % 6)],
                          engine::Color::clear());
    table.tableImage = &imageOf(felted);
    auto felt = picture(canvas, "table", L::FeltAt, L::Felt, table.TableSprites[static_cast<std::size_t>(tableIndex % 6)]);
    table.table = &imageOf(felt);
    label(canvas, "DealerTitle", "DEALER", {0, 478, 0}, {400, 40}, 28, Gold, true);
    // The pay tables at a size a small window still reads (12 pixels at 1024 x 600).
    label(canvas, "Rules", "BEST FOUR CARDS PLAY\nDEALER QUALIFIES WITH KING HIGH", L::RulesAt, {330, 100}, 22, {1, 1, 1, 0.7f}, true);
    // The odds in these labels are fixed text, not worked out from any rule, so a change to the
    // payouts has to be made here as well.
    label(canvas, "SuperBonusPays",
          "SUPER BONUS\nFOUR ACES 200:1\nFOUR OF A KIND 30:1\nSTRAIGHT FLUSH 15:1\nTHREE OF A KIND 2:1\nFLUSH 3:2\nSTRAIGHT 1:1",
          L::SuperBonusPaysAt, {330, 200}, 22, {1, 1, 1, 0.7f});
    // One line more than the Super Bonus list, so the box is 225 high instead of 200, which keeps
    // about 28 units per line in both.
    label(canvas, "QueensUpPays",
          "QUEENS UP\nFOUR OF A KIND 50:1\nSTRAIGHT FLUSH 30:1\nTHREE OF A KIND 8:1\nFLUSH 4:1\nSTRAIGHT 3:1\nTWO PAIR 2:1\n"
          "QUEENS OR BETTER 1:1",
          L::QueensUpPaysAt, {330, 225}, 22, {1, 1, 1, 0.7f});
}

void buildSpots(Element* canvas, OfflineTable& table, const std::array<engine::Sprite, 4>& chips) {
    // Highlights lie under the spots; each glows with a blink of its own.
    auto highlights = group(canvas, "tableHighlighters");
    // The order Ante, Super Bonus, Play, Queens Up is that of L::Spots and of each four-part array
    // in this function. Changing it in one place puts a name or amount on the wrong spot.
    static constexpr std::array<const char*, 4> highlightNames{"AnteHighlight", "SuperHighlight", "PlayHighlight", "QueensHighlight"};
    for (std::size_t i = 0; i < 4; ++i) {
        auto ring = picture(highlights.get(), highlightNames[i], L::Spots[i], L::Highlight, sprite(art::Circle, L::Highlight), Glow);
        ring->drawnOver = true; // a glow round the spot and its amounts, on purpose
        // A child of the ring and 12 units wider on each side. Only this child blinks, so the ring
        // stays steady, and hiding the ring hides the glow with it.
        auto glow = picture(ring.get(), "glow", {0, 0, 0}, {L::Highlight.width + 24, L::Highlight.height + 24},
                            sprite(art::Circle, L::Highlight), {1, 0.9f, 0.5f, 0.25f});
        glow->AddComponent<BlinkObject>();
        ring->SetActive(false);
        table.tableHighlighters[i] = ring.get();
    }

    // The Super Bonus and the Play take no chips from the player's hand: they are drawn, not pressed.
    auto decor = group(canvas, "SpotMarks");
    picture(decor.get(), "SuperBonus", L::Spots[1], L::Spot, sprite(art::Circle, L::Spot), SpotInk);
    picture(decor.get(), "Play", L::Spots[2], L::Spot, sprite(art::Circle, L::Spot), SpotInk);
    auto positions = group(canvas, "TableBetPositions");
    // Only spots 0 and 3 can be pressed, so the index is written out instead of counted.
    for (auto [name, index] : {std::pair{"AnteBox", 0}, std::pair{"QueensUp", 3}}) {
        // Made with SceneKit::Panel, not picture(), which would turn off raycastTarget and let the
        // press fall through to the felt.
        auto spot = SceneKit::Panel(positions.get(), name, L::Spots[static_cast<std::size_t>(index)], L::Spot,
                                    sprite(art::Circle, L::Spot), SpotInk);
        spot->AddComponent<engine::Button>();
    }
    table.TableBetPositions = positions.get();
    static constexpr std::array<const char*, 4> spotTitles{"ANTE", "SUPER BONUS", "PLAY", "QUEENS UP"};
    auto titles = group(canvas, "SpotTitles");
    for (std::size_t i = 0; i < 4; ++i) // each written on its spot, on purpose
        label(titles.get(), std::string("Title") + std::to_string(i), spotTitles[i], L::Spots[i] + Vec3{0, L::SpotTitleBelow, 0},
              {200, 28}, 22, art::palette::LabelMuted, true)
            ->drawnOver = true;

    // Made after the spots and their marks so that the chips lie on top of them.
    table.AnimatedAnteChipParent = buildChipLine(canvas, "AnimatedAnteChipParent", L::Spots[0], chips);
    table.AnimatedSuperChipParent = buildChipLine(canvas, "AnimatedSuperChipParent", L::Spots[1], chips);
    table.AnimatedPlayChipParent = buildChipLine(canvas, "AnimatedPlayChipParent", L::Spots[2], chips);
    table.AnimatedQueensChipParent = buildChipLine(canvas, "AnimatedQueensChipParent", L::Spots[3], chips);

    auto bets = group(canvas, "BetTxtParent");
    auto wins = group(canvas, "WinTxtParent");
    static constexpr std::array<const char*, 4> lineNames{"Ante", "SuperBonus", "Play", "QueensUp"};
    // Bets and wins go under separate parents in the same order, so child i of either one belongs
    // to spot i. The texts start empty, so an unused spot shows no amount.
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec3 spot = L::Spots[i];
        label(bets.get(), std::string(lineNames[i]) + "Bet", "", {spot.x, spot.y + L::BetLabelBelow, 0}, {220, 38}, 28, Cream, true);
        label(wins.get(), std::string(lineNames[i]) + "Win", "", {spot.x, spot.y + L::WinLabelAbove, 0}, {220, 38}, 28, Gold, true);
    }
    table.BetTxtParent = bets.get();
    table.WinTxtParent = wins.get();
}

void buildCards(Element* canvas, OfflineTable& table) {
    // Includes 52, the picture passed below as the back of every slot and used again for the
    // moving card; stopping at 51 would leave TableCards[52] out of range.
    for (int i = 0; i <= 52; ++i) table.TableCards.push_back(sprite(art::CardFace(i), L::Card));
    table.CardImage = &imageOf(picture(canvas, "CardImage", L::Deck, L::DeckSize, sprite(art::Deck, L::DeckSize)));
    table.stackImage = picture(canvas, "stackImage", L::Stack, L::StackSize, sprite(art::Stack, L::StackSize)).get();
    buildCardRow(canvas, "DealerCards", L::DealerRow, table.TableCards[52], table.DealerCards);
    buildCardRow(canvas, "PlayerCards", L::PlayerRow, table.TableCards[52], table.PlayerCards);

    auto results = group(canvas, "ResultTxtParent");
    // The order is relied on below, where child 2 is taken to be the result message.
    const std::array<std::tuple<const char*, Vec3, int, Color>, 3> slots{{
        {"DealerHand", L::DealerHandName, 32, Cream},
        {"PlayerHand", L::PlayerHandName, 32, Cream},
        {"Result", L::ResultMessage, 46, Gold},
    }};
    for (const auto& [name, at, size, colour] : slots) {
        auto slot = group(results.get(), name, at);
        // The box is 14 units higher than the font size, so 46 gives a height of 60.
        label(slot.get(), std::string(name) + "Text", "", {0, 0, 0}, {900, static_cast<float>(size) + 14}, size, colour, true);
    }
    // Hidden on its own as well as through its parent: showing the parent then brings up the two
    // hand names, while the result waits to be switched on separately.
    results->child(2)->SetActive(false);
    results->SetActive(false);
    table.ResultTxtParent = results.get();
}

// Selector k shows the same picture as chip k in each bet line, because both come from one array.
void buildSelectors(Element* canvas, OfflineTable& table, const std::array<engine::Sprite, 4>& chips) {
    auto selectors = group(canvas, "BetsRootParent", L::Selectors);
    static constexpr std::array<const char*, 4> names{"chipLow", "chipMid", "chipHigh", "chip777"};
    for (std::size_t k = 0; k < 4; ++k) {
        // Centres four selectors around the group: they lie at -1.5, -0.5, 0.5 and 1.5 gaps.
        const float x = (static_cast<float>(k) - 1.5f) * L::SelectorGap;
        auto selector = SceneKit::Panel(selectors.get(), names[k], {x, 0, 0}, L::Selector, chips[k]);
        selector->AddComponent<engine::Button>();
        // Child 0 is the highlight of the chosen chip: a gold ring around it, lit for the selected one.
        const engine::Size ring{L::Selector.width + 26, L::Selector.height + 26};
        // Must stay the first child, so make it before the label. It is hidden by a clear colour,
        // not by being inactive, so lighting it means setting its colour.
        picture(selector.get(), "highlight", {0, 0, 0}, ring, sprite(art::SelectRing, ring), Color::clear())->drawnOver = true;
        // The centre of the label lies 13 units below the lower edge of the chip.
        label(selector.get(), "label", "", {0, -L::Selector.height / 2 - 13, 0}, {180, 28}, 24, Cream, true);
    }
    table.BetsRootParent = selectors.get();
}

void buildControls(Element* canvas, OfflineTable& table) {
    auto controls = group(canvas, "ControlButtons");
    // Buttons share places: "Undo", "bet1" and "Clear" are all on the left, "Deal", "bet3" and
    // "Rebet" all on the right. Only one of each three may be active at a time, or they cover each
    // other.
    control(controls.get(), "Undo", "UNDO", L::LeftButton, L::ControlButton);
    auto deal = control(controls.get(), "Deal", "DEAL", L::RightButton, L::ControlButton, true);
    // The table opens for betting: only "Deal" and "Undo" show from the first frame on.
    control(controls.get(), "bet1", "PLAY 1X", L::LeftButton, L::ControlButton, true)->SetActive(false);
    control(controls.get(), "bet3", "PLAY 3X", L::RightButton, L::ControlButton, true)->SetActive(false);
    control(controls.get(), "Fold", "FOLD", L::UpperButton, L::ControlButton)->SetActive(false);
    control(controls.get(), "Clear", "CLEAR", L::LeftButton, L::ControlButton)->SetActive(false);
    control(controls.get(), "Rebet", "REBET", L::RightButton, L::ControlButton, true)->SetActive(false);
    control(controls.get(), "Store", "STORE", L::StoreButton, L::TopButton);
    control(controls.get(), "Back", "BACK", L::BackButton, L::TopButton);
    // A soft pulse behind "Deal" invites the first press.
    auto pulse = picture(deal.get(), "pulse", {0, 0, 0}, {L::ControlButton.width + 16, L::ControlButton.height + 16},
                         sprite(art::ButtonGold, L::ControlButton), {1, 0.9f, 0.5f, 0.3f});
    pulse->AddComponent<Blinkeobject>();
    // The button already has its children by now; moving the pulse to the front of the list keeps
    // it from covering them.
    pulse->SetAsFirstSibling();
    table.ControlButtons = controls.get();
}

// Stores only the parts whose content changes; bar backing and captions stay as they are made
// here.
void buildHud(Element* canvas, OfflineTable& table) {
    for (int i = 0; i < 5; ++i) table.AvtarSprite.push_back(sprite(art::Avatar(i), {120, 120}));
    auto hud = picture(canvas, "PlayerHud", L::Hud, L::HudSize, sprite(art::Panel, L::HudSize));
    // Has no picture yet, so it is clear; otherwise a plain white square could show. Whoever sets
    // the avatar must also give it a visible colour.
    table.PlayerImage = &imageOf(picture(hud.get(), "PlayerImage", {-160, 0, 0}, {120, 120}, nullptr, Color::clear()));
    auto name = label(hud.get(), "PlayerName", "", {70, 48, 0}, {300, 40}, 32, Cream, true);
    // Left-aligned, so a long or short name starts at the same edge: 70 - 150 = -80, which is 20
    // units right of the avatar's edge at -100.
    textOf(name).alignment = engine::TextAnchor::MiddleLeft;
    table.PlayerName = &textOf(name);
    auto level = label(hud.get(), "Playerlevel", "", {70, 10, 0}, {300, 34}, 26);
    textOf(level).alignment = engine::TextAnchor::MiddleLeft;
    table.Playerlevel = &textOf(level);
    // Same place and size as the gold bar made next, so the part not yet filled shows as a dark
    // track.
    picture(hud.get(), "LevelBarBack", {70, -20, 0}, {300, 14}, sprite(art::White, {300, 14}), {0, 0, 0, 0.45f});
    auto bar = picture(hud.get(), "PlayerLevelProgress", {70, -20, 0}, {300, 14}, sprite(art::White, {300, 14}), Gold);
    // Empty until a level progress is set, so no full bar flashes up at the start.
    imageOf(bar).fillAmount = 0;
    table.PlayerLevelProgress = &imageOf(bar);
    auto balance = label(hud.get(), "PlayerBalance", "", {70, -55, 0}, {300, 40}, 34, Gold, true);
    textOf(balance).alignment = engine::TextAnchor::MiddleLeft;
    table.PlayerBalance = &textOf(balance);

    auto totals = picture(canvas, "Totals", L::Totals, L::TotalsSize, sprite(art::Panel, L::TotalsSize), {1, 1, 1, 0.85f});
    label(totals.get(), "TotalBetsCaption", "TOTAL BET", {0, 62, 0}, {300, 30}, 24, art::palette::LabelMuted, true);
    table.TotalBets = &textOf(label(totals.get(), "TotalBets", "$0", {0, 24, 0}, {300, 40}, 34, Cream, true));
    label(totals.get(), "TotalWinsCaption", "TOTAL WIN", {0, -22, 0}, {300, 30}, 24, art::palette::LabelMuted, true);
    table.TotalWins = &textOf(label(totals.get(), "TotalWins", "$0", {0, -60, 0}, {300, 40}, 34, Gold, true));
}

} // namespace

void GameScene::Build(engine::Engine&, engine::Element& sceneRoot) {
    // The stored room index may lie outside the tables: -1 opens table 0, and one too high opens
    // the last. Felt and chips are both chosen from this value.
    const int tableIndex = std::clamp(GameVar::joinedRoomIndex, 0, Custom::GameValues::TableCount - 1);
    auto canvas = SceneKit::Canvas(sceneRoot, "Canvas");
    auto host = group(canvas.get(), "OfflineTable");
    // Attached before its pointers are set; they are filled by the build calls below, so nothing
    // may use them earlier.
    auto& table = host->AddComponent<OfflineTable>();

    std::array<engine::Sprite, 4> chips;
    // Fetched once at selector size and shared by the selectors, the bet lines and the moving
    // chip, so all three show this table's chips.
    for (int k = 0; k < 4; ++k) chips[static_cast<std::size_t>(k)] = sprite(art::Chip(tableIndex, k), L::Selector);
    table.tableChipsTypes = chips;

    buildFelt(canvas.get(), table, tableIndex);
    buildSpots(canvas.get(), table, chips);
    buildCards(canvas.get(), table);
    buildSelectors(canvas.get(), table, chips);
    buildControls(canvas.get(), table);
    buildHud(canvas.get(), table);

    // Made after the table parts, so chips and cards in flight pass over them.
    auto layer = group(canvas.get(), "chipsAnimationLayer");
    table.chipsAnimationLayer = layer.get();
    table.movingChipTemplate = movingTemplate("MovingChip", L::LineChip, chips[0]);
    // Needs buildCards to have run, since it reads the back from the list filled there.
    table.movingCardTemplate = movingTemplate("MovingCard", L::Card, table.TableCards[52]);

    GameSceneStats::Build(*canvas, L::StatsButton);
    // Hangs under the scene root, outside the canvas, because it has nothing to draw. The
    // AudioSource is added first, so it is already there when TextToSpeech is attached.
    auto voice = Element::Create("TextToSpeech", &sceneRoot); // the dealer's voice, on its own player
    voice->AddComponent<engine::AudioSource>();
    voice->AddComponent<TextToSpeech>();
    // The canvas keeps this element after the temporary pointer is gone; as its last child it
    // comes after the table and the statistics.
    FeedbackTemplates::AddGeneralFX(*Element::Create("GeneralFX", canvas.get()));
}

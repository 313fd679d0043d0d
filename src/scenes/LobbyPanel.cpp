/*
 * Builds the table lobby: a full-screen panel with a grid of tiles, one per table, driven by a
 * HomeSceneSingleplayerLobby component on the host element. Build first loads the component's
 * pictures, since buildRow takes its sprites from there, then lays out the tiles and hides the
 * panel. Last it ties into the home canvas, raising the toast layer and making "play" open the
 * lobby. Both are found by name, so the home scene has to create them beforehand.
 */
#include "scenes/LobbyPanel.h"

#include "art/Palette.h"
#include "art/SpriteNames.h"
#include "cards/CSharpExtensions.h"
#include "cards/GameValues.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "scenes/SceneKit.h"
#include "fx/GeneralFX.h"
#include "shell/HomeSceneSingleplayerLobby.h"

#include <string>

namespace {

constexpr int Columns = 8;
constexpr float CellWidth = 214, CellHeight = 178;
// Distance between tile centres, which leaves gaps of 12 across and 10 down. Eight columns span 7
// * 226 + 214 = 1796 of the 1920 units.
constexpr float StepX = 226, StepY = 188;
// Centre of the first row. A fifth row lies at 325 - 4 * 188 = -427 and ends at -516, just inside
// the surface's lower edge at -540.
constexpr float TopRow = 325;
constexpr engine::Color Cream = art::palette::LabelCream;
constexpr engine::Color Gold = art::palette::LabelGold;

// Looks one level down only, so an element of the same name inside a panel is not picked up.
// Returns nullptr when there is no match.
engine::Element* directChild(engine::Element& parent, const char* name) {
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.child(i)->name == name) return parent.child(i);
    return nullptr;
}

void buildRow(engine::Element* container, HomeSceneSingleplayerLobby& lobby, int i) {
    // Columns are centred on x = 0 and rows fill from left to right. Table 10 is column 2 of row
    // 1: x = (2 - 3.5) * 226 = -339 and y = 325 - 188 = 137.
    const float x = (static_cast<float>(i % Columns) - (Columns - 1) / 2.0f) * StepX;
    const float y = TopRow - static_cast<float>(i / Columns) * StepY;
    auto row = SceneKit::Panel(container, "table" + std::to_string(i), {x, y, 0}, {CellWidth, CellHeight}, lobby.TableUnlockSprites[static_cast<std::size_t>(i)]);
    row->AddComponent<engine::Button>();
    // Child 0: the lock caption; child 1: the play control. The caption takes two lines above
    // the control, so even "UNLOCK AT LEVEL 3000" reads at a size a small window still shows.
    SceneKit::Label(row.get(), "caption", "", {0, -12, 0}, {CellWidth - 6, 50}, 22, Gold);
    // The control covers -84 to -40 within the tile; the lock caption above it starts at -37, so a
    // taller control would run into the caption.
    auto play = SceneKit::Panel(row.get(), "play" + std::to_string(i), {0, -62, 0}, {136, 44}, lobby.PlayBtn[0]);
    play->AddComponent<engine::Button>();
    SceneKit::Label(play.get(), "caption", "PLAY", {0, 0, 0}, {136, 44}, 24)->GetComponent<engine::Text>()->bold = true;
    SceneKit::Label(row.get(), "name", "TABLE " + std::to_string(i + 1), {0, 64, 0}, {CellWidth - 8, 34}, 28, Cream)
        ->GetComponent<engine::Text>()->bold = true;
    // The first chip value is the low end of the stakes and MaxValue the high end. Both are looked
    // up by table index, so each needs an entry for every table.
    const auto chips = Custom::GameValues::getchipsValues(i);
    const std::string stakes = "$" + Custom::CSharpExtensions::ToKMBT(chips[0]) + " - $" +
                               Custom::CSharpExtensions::ToKMBT(Custom::GameValues::MaxValue[static_cast<std::size_t>(i)]);
    SceneKit::Label(row.get(), "stakes", stakes, {0, 32, 0}, {CellWidth - 8, 30}, 22, Cream);
}

} // namespace

HomeSceneSingleplayerLobby& LobbyPanel::Build(engine::Element& canvas) {
    auto host = engine::Element::Create("SinglePlayerPanel", &canvas);
    auto& lobby = host->AddComponent<HomeSceneSingleplayerLobby>();
    auto panel = SceneKit::Panel(host.get(), "LobbyPanel", {0, 0, 0}, {1920, 1080}, SceneKit::Sprite(art::Backdrop(1), 1920, 1080));
    panel->GetComponent<engine::Image>()->fillsWindow = true;
    lobby.Panel = panel.get();
    const int tables = Custom::GameValues::TableCount;
    for (int i = 0; i < tables; ++i) {
        // Both lists are filled in table order, so a sprite's index is its table number.
        lobby.TableUnlockSprites.push_back(SceneKit::Sprite(art::TableCard(i), static_cast<int>(CellWidth), static_cast<int>(CellHeight)));
        lobby.TableLockSprites.push_back(SceneKit::Sprite(art::LockedTableCard(i), static_cast<int>(CellWidth), static_cast<int>(CellHeight)));
    }
    // Must be set before the rows are built: each tile starts with entry 0, the gold face.
    lobby.PlayBtn = {SceneKit::Sprite(art::ButtonGold, 136, 44), SceneKit::Sprite(art::ButtonFace, 136, 44)};

    SceneKit::Label(panel.get(), "LobbyTitle", "CHOOSE YOUR TABLE", {0, 478, 0}, {1000, 70}, 50, Gold)->GetComponent<engine::Text>()->bold = true;
    SceneKit::Button(panel.get(), "closelobby", "CLOSE", {830, 478, 0}, {200, 80}, [&lobby] {
        if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
        lobby.Hide();
    });
    auto container = engine::Element::Create("RoomContainer", panel.get());
    // Tiles are added in order to an empty container, so a tile's child index equals its table
    // number.
    for (int i = 0; i < tables; ++i) buildRow(container.get(), lobby, i);
    lobby.RoomContainer = container.get();
    // Only the panel is switched off; the host carrying the component stays active.
    panel->SetActive(false);

    // Toasts of the home screen must show above the lobby.
    engine::Element* toasts = directChild(canvas, "ToastPanel");
    if (toasts) toasts->SetAsLastSibling();
    // Without a toast layer the canvas itself stands in, so the pointer is never null.
    lobby.ToastPanel = toasts ? toasts : &canvas;

    engine::Element* play = directChild(canvas, "play");
    if (!play) play = SceneKit::Button(&canvas, "play", "PLAY", {0, -100, 0}, {420, 140}, nullptr).get();
    if (auto* button = play->GetComponent<engine::Button>()) {
        // Clears earlier listeners first, so one press opens the lobby once, whatever was bound to
        // the control before.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&lobby] {
            if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
            lobby.Display();
        });
    }
    return lobby;
}

/*
 * Builds the statistics window under one host element and wires it to the GameStatsPanel component
 * on that host. The component is made first because each control's handler captures it by
 * reference, so a press goes straight to Display, Hide or ResetStatistics. The value labels travel
 * the other way: the component gets pointers to them. The tree is put together while active and
 * hidden at the end.
 */
#include "scenes/GameSceneStats.h"

#include "art/Palette.h"
#include "art/SpriteNames.h"
#include "platform/engine/Element.h"
#include "platform/engine/Text.h"
#include "scenes/SceneKit.h"
#include "platform/engine/Modal.h"
#include "table/GameStatsPanel.h"

#include <array>
#include <string>
#include <utility>

GameStatsPanel& GameSceneStats::Build(engine::Element& canvas, engine::Vec3 button) {
    auto host = engine::Element::Create("GameStatsPanel", &canvas);
    auto& stats = host->AddComponent<GameStatsPanel>();
    SceneKit::Button(&canvas, "stats", "STATS", button, {170, 80}, [&stats] { stats.Display(); });

    // The panel holds the screen while it is open (the window dims the whole table under it and
    // the back key closes it); its frame is the first child, so every row draws over it.
    auto panel = SceneKit::Panel(host.get(), "StatsPanel", {0, 0, 0}, {1920, 1080}, nullptr, {0, 0, 0, 0});
    panel->AddComponent<engine::Modal>().onBack = [&stats] { stats.Hide(); };
    SceneKit::Panel(panel.get(), "StatsFrame", {0, 0, 0}, {760, 660}, SceneKit::Sprite(art::Panel, 760, 660));
    SceneKit::Label(panel.get(), "StatsTitle", "TABLE STATISTICS", {0, 262, 0}, {700, 60}, 42, art::palette::LabelGold)
        ->GetComponent<engine::Text>()->bold = true;
    // Each caption is paired with a pointer to the GameStatsPanel member that will hold its value
    // label, so one loop can fill seven different fields.
    const std::array<std::pair<const char*, engine::Text* GameStatsPanel::*>, 7> rows{{
        {"HANDS PLAYED", &GameStatsPanel::HandsPlayed},
        {"WINS", &GameStatsPanel::Playerwins},
        {"PUSHES", &GameStatsPanel::Playerpush},
        {"FOLDS", &GameStatsPanel::Playerfold},
        {"LOSSES", &GameStatsPanel::Playerlose},
        {"QUEENS UP PLAYED", &GameStatsPanel::QueensUpPlayed},
        {"QUEENS UP WON", &GameStatsPanel::QueensUpWon},
    }};
    // Element names of the value labels, matched to rows by index alone: a row added or moved in
    // one array needs the same change in the other.
    static constexpr std::array<const char*, 7> names{"HandsPlayed", "Playerwins", "Playerpush", "Playerfold", "Playerlose",
                                                      "QueensUpPlayed", "QueensUpWon"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows step down 56 units: row 0 sits at 185 and row 6 at 185 - 336 = -151. Its lower
        // edge, -173, stays clear of the buttons, whose top is at -203.
        const float y = 185 - 56 * static_cast<float>(i);
        auto caption = SceneKit::Label(panel.get(), std::string(names[i]) + "Caption", rows[i].first, {-110, y, 0}, {420, 44}, 30);
        caption->GetComponent<engine::Text>()->alignment = engine::TextAnchor::MiddleLeft;
        auto value = SceneKit::Label(panel.get(), names[i], "0", {250, y, 0}, {180, 44}, 32);
        value->GetComponent<engine::Text>()->alignment = engine::TextAnchor::MiddleRight;
        // Writes the label's address into the member this row names; for i = 1 that is
        // stats.Playerwins.
        stats.*(rows[i].second) = value->GetComponent<engine::Text>();
    }
    SceneKit::Button(panel.get(), "resetstats", "RESET", {-150, -245, 0}, {240, 84}, [&stats] { stats.ResetStatistics(); });
    SceneKit::Button(panel.get(), "closestats", "CLOSE", {150, -245, 0}, {240, 84}, [&stats] { stats.Hide(); });
    panel->SetActive(false);
    stats.StatsPanel = panel.get();
    host->SetAsLastSibling(); // the open panel's shade covers its own "stats" control too
    return stats;
}

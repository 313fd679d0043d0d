/*
 * Builds the daily-task panel and supplies the template for its rows. The panel starts with an
 * empty container; the component gets the row function and the spacing, and makes rows when it
 * needs them. Each row carries its own DailyTaskBar, linked to the texts, bar and pictures it
 * updates, and its claim press goes to that bar.
 */
#include "scenes/home/DailyTaskPanelBuilder.h"

#include "art/SpriteNames.h"
#include "fx/GeneralFX.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "scenes/home/HomeStyle.h"
#include "shell/DailyTaskBar.h"
#include "shell/HomeSceneDailyTask1.h"

namespace {

using HS = HomeStyle;

// Shared by the row and its background pictures, so they stay the same size.
constexpr engine::Size Row{1240, 132};

// Makes one row with no parent; whoever calls the template has to place it in a container.
std::shared_ptr<engine::Element> taskRow() {
    auto row = HS::Picture(nullptr, "DailyTaskBar", {0, 0, 0}, Row, HS::Sprite(art::RowBackground(0), Row));
    auto& bar = row->AddComponent<DailyTaskBar>();
    bar.TaskBar = row->GetComponent<engine::Image>();
    // Three entries for an index to choose from; the last two name the same picture, so they look
    // alike.
    bar.TaskBarSprite = {HS::Sprite(art::RowBackground(0), Row), HS::Sprite(art::RowBackground(1), Row), HS::Sprite(art::RowBackground(1), Row)};
    // The box starts at -210 - 390 = -600, the same left edge as the progress bar at -330 - 270.
    bar.TaskText = &HS::Label(row.get(), "TaskText", "", {-210, 28, 0}, {780, 56}, 30, HS::Cream, true, engine::TextAnchor::MiddleLeft);
    bar.ProgressBar = &HS::ProgressBar(row.get(), "ProgressBar", {-330, -30, 0}, {540, 26});
    bar.PercentText = &HS::Label(row.get(), "PercentText", "", {20, -30, 0}, {140, 40}, 28, HS::Muted, true, engine::TextAnchor::MiddleLeft);
    HS::Picture(row.get(), "Coin", {235, 0, 0}, {44, 44}, HS::Sprite(art::Coin, {44, 44}));
    bar.RewardText = &HS::Label(row.get(), "RewardText", "", {350, 0, 0}, {160, 56}, 28, HS::Gold, true, engine::TextAnchor::MiddleLeft);
    const engine::Size claimSize{200, 90};
    bar.ClaimBtnSprite = {HS::Sprite(art::ButtonFace, claimSize), HS::Sprite(art::ButtonGold, claimSize), HS::Sprite(art::RowBackground(1), claimSize)};
    // The handler captures this row's bar, so a press claims for this row and not for its
    // neighbours.
    auto claim = HS::Button(row.get(), "claim", "CLAIM", {500, 0, 0}, claimSize, [&bar] { bar.ClaimRewardBtn(); });
    bar.ClaimBtn = claim->GetComponent<engine::Image>();
    // Covers the claim control once claimed; a press still reaches it and is answered with a toast.
    auto done = HS::Picture(row.get(), "CompleteBox", {500, 0, 0}, claimSize, HS::Sprite(art::White, claimSize), {0.08f, 0.16f, 0.12f, 1});
    HS::Label(done.get(), "Done", "DONE", {0, 0, 0}, claimSize, 32, HS::Muted, true);
    // Starts hidden so the claim control shows; it was added after that control and has its
    // position and size, so it covers it exactly when activated.
    done->SetActive(false);
    bar.CompleteBox = done.get();
    return row;
}

} // namespace

HomeSceneDailyTask1& DailyTaskPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("DailyTaskPanel", &parent);
    auto& panel = host->AddComponent<HomeSceneDailyTask1>();
    engine::Element& card = HS::PanelCard(panel, "DailyTasks", "DAILY TASKS", {1400, 860}, [&panel] { panel.Hide(); });
    HS::Label(&card, "Subtitle", "Four new tasks every day", {0, 250, 0}, {900, 44}, 30, HS::Muted);
    auto rows = HS::Group(&card, "DailytaskBarContainer", {0, 140, 0});
    panel.DailytaskBarContainer = rows.get();
    // The function itself is stored, not a row; each call yields a separate element.
    panel.DailyTaskBar = taskRow;
    // Rows are 132 high, so 150 leaves a gap of 18. Four rows stepping down from the container at
    // 140 would centre at 140, -10, -160 and -310, within the card's lower edge at -430.
    panel.RowSpacing = 150;
    return panel;
}

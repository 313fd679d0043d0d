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

constexpr engine::Size Row{1240, 132};

std::shared_ptr<engine::Element> taskRow() {
    auto row = HS::Picture(nullptr, "DailyTaskBar", {0, 0, 0}, Row, HS::Sprite(art::RowBackground(0), Row));
    auto& bar = row->AddComponent<DailyTaskBar>();
    bar.TaskBar = row->GetComponent<engine::Image>();
    bar.TaskBarSprite = {HS::Sprite(art::RowBackground(0), Row), HS::Sprite(art::RowBackground(1), Row), HS::Sprite(art::RowBackground(1), Row)};
    bar.TaskText = &HS::Label(row.get(), "TaskText", "", {-250, 28, 0}, {700, 56}, 34, HS::Cream, true, engine::TextAnchor::MiddleLeft);
    bar.ProgressBar = &HS::ProgressBar(row.get(), "ProgressBar", {-330, -30, 0}, {540, 26});
    bar.PercentText = &HS::Label(row.get(), "PercentText", "", {20, -30, 0}, {140, 40}, 28, HS::Muted, true, engine::TextAnchor::MiddleLeft);
    HS::Picture(row.get(), "Coin", {190, 0, 0}, {44, 44}, HS::Sprite(art::Coin, {44, 44}));
    bar.RewardText = &HS::Label(row.get(), "RewardText", "", {320, 0, 0}, {200, 56}, 34, HS::Gold, true, engine::TextAnchor::MiddleLeft);
    const engine::Size claimSize{220, 90};
    bar.ClaimBtnSprite = {HS::Sprite(art::ButtonFace, claimSize), HS::Sprite(art::ButtonGold, claimSize), HS::Sprite(art::ButtonFace, claimSize)};
    auto claim = HS::Button(row.get(), "claim", "CLAIM", {490, 0, 0}, claimSize, [&bar] { bar.ClaimRewardBtn(); });
    bar.ClaimBtn = claim->GetComponent<engine::Image>();
    auto done = HS::Picture(row.get(), "CompleteBox", {490, 0, 0}, claimSize, HS::Sprite(art::White, claimSize), {0, 0, 0, 0.45f});
    HS::Label(done.get(), "Done", "DONE", {0, 0, 0}, claimSize, 32, HS::Muted, true);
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
    panel.DailyTaskBar = taskRow;
    panel.RowSpacing = 150;
    return panel;
}

/*
 * Assembles the rewards panel and gives it a way to make milestone rows rather than the rows
 * themselves. Build attaches the panel component to a new element, then points it at the balance
 * text and an empty row container. milestoneRow makes one detached row whose RewardBar holds
 * pointers to its pictures, texts and claim button; the texts start blank and the button has no
 * action yet.
 */
#include "scenes/home/RewardsPanelBuilder.h"

#include "art/SpriteNames.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "scenes/home/HomeStyle.h"
#include "shell/HomeSceneRewards.h"
#include "shell/RewardBar.h"

namespace {

using HS = HomeStyle;

// Rows are 62 high and Build spaces them 68 apart, which leaves a gap of 6 between neighbours.
constexpr engine::Size Row{1600, 62};

std::shared_ptr<engine::Element> milestoneRow() {
    // Without a parent, the row is kept alive by the returned pointer alone, so the caller must
    // hold it or attach it.
    auto row = HS::Picture(nullptr, "RewardBar", {0, 0, 0}, Row, HS::Sprite(art::RowBackground(0), Row));
    auto& bar = row->AddComponent<RewardBar>();
    bar.barBg = row->GetComponent<engine::Image>();
    // Index 0 is the background the row already wears, index 1 the alternative.
    bar.barBgSprite = {HS::Sprite(art::RowBackground(0), Row), HS::Sprite(art::RowBackground(1), Row)};
    bar.TaskName = &HS::Label(row.get(), "TaskName", "", {-470, 0, 0}, {640, 54}, 28, HS::Cream, true, engine::TextAnchor::MiddleLeft);
    auto track = HS::Group(row.get(), "Progress", {120, 0, 0});
    bar.Progressfill = &HS::ProgressBar(track.get(), "Progressfill", {-60, 0, 0}, {300, 22});
    bar.ProgressText = &HS::Label(track.get(), "ProgressText", "", {210, 0, 0}, {200, 50}, 26, HS::Muted, true, engine::TextAnchor::MiddleLeft);
    bar.RewardAmount = &HS::Label(row.get(), "RewardAmount", "", {480, 0, 0}, {200, 54}, 28, HS::Gold, true, engine::TextAnchor::MiddleLeft);
    const engine::Size claimSize{180, 54};
    bar.CollectBtnSprite = {HS::Sprite(art::ButtonFace, claimSize), HS::Sprite(art::ButtonGold, claimSize), HS::Sprite(art::RowBackground(1), claimSize)};
    auto claim = HS::Button(row.get(), "claim", "CLAIM", {700, 0, 0}, claimSize, nullptr, false, 26);
    // The picture and the button are two components of the same claim element.
    bar.CollectBtn = claim->GetComponent<engine::Image>();
    bar.CollectButton = claim->GetComponent<engine::Button>();
    return row;
}

} // namespace

HomeSceneRewards& RewardsPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("RewardsPanel", &parent);
    auto& panel = host->AddComponent<HomeSceneRewards>();
    engine::Element& card = HS::PanelCard(panel, "Rewards", "REWARDS", {1760, 1040}, [&panel] { panel.Hide(); });
    HS::Picture(&card, "Coin", {-700, 460, 0}, {44, 44}, HS::Sprite(art::Coin, {44, 44}));
    panel.BalanceText = &HS::Label(&card, "Balance", "", {-540, 460, 0}, {260, 50}, 34, HS::Gold, true, engine::TextAnchor::MiddleLeft);
    auto rows = HS::Group(&card, "rewardContainer", {0, 380, 0});
    panel.rewardContainer = rows.get();
    // The function is stored, not a finished row, so each call yields a new independent one.
    panel.RewardBarTemplate = milestoneRow;
    panel.RowSpacing = 68;
    return panel;
}

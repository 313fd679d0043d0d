/*
 * Builds the chip store from the table of packs: a balance strip, a grid of tiles with buy
 * buttons, and a hidden restore button. Each pack is copied into HomeSceneStore in table order,
 * and the buy button passes the same index back, so the table, the tiles and the component's lists
 * have to stay in step. The captions of the buy buttons are left empty and handed to the component
 * to fill.
 */
#include "scenes/home/StorePanelBuilder.h"

#include "art/SpriteNames.h"
#include "cards/CSharpExtensions.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "scenes/home/HomeStyle.h"
#include "shell/HomeSceneStore.h"

#include <string>

namespace {

// What the store sells: the chip count each pack reports is what the player is credited. The
// prices are shown only where the purchase service takes payment.
const ChipPack Packs[] = {
    {"chips.handful", "HANDFUL", 100000, "$0.99"},     {"chips.stack", "STACK", 500000, "$3.99"},
    {"chips.tower", "TOWER", 1200000, "$7.99"},        {"chips.vault", "VAULT", 3000000, "$14.99"},
    {"chips.fortune", "FORTUNE", 8000000, "$29.99"},   {"chips.highroller", "HIGH ROLLER", 25000000, "$79.99"},
};

} // namespace

HomeSceneStore& StorePanelBuilder::Build(engine::Element& parent) {
    using HS = HomeStyle;
    auto host = engine::Element::Create("StorePanel", &parent);
    auto& store = host->AddComponent<HomeSceneStore>();
    engine::Element& card = HS::PanelCard(store, "Store", "CHIP STORE", {1500, 860}, [&store] { store.OnUIButtonClick("back"); });

    auto balance = HS::Picture(&card, "BalanceStrip", {0, 300, 0}, {560, 70}, HS::Sprite(art::White, {560, 70}), {0, 0, 0, 0.35f});
    HS::Picture(balance.get(), "Coin", {-230, 0, 0}, {46, 46}, HS::Sprite(art::Coin, {46, 46}));
    store.balanceAmount = &HS::Label(balance.get(), "balanceAmount", "", {20, 0, 0}, {440, 60}, 40, HS::Gold, true);

    auto content = HS::Group(&card, "scrollcontent", {0, -60, 0});
    store.scrollcontent = content.get();
    for (int i = 0; i < static_cast<int>(std::size(Packs)); ++i) {
        const ChipPack& pack = Packs[i];
        store.packs.push_back(pack);
        // Three columns: i % 3 - 1 gives -1, 0 or 1, so pack 4 lands at x 0 in the lower row.
        const float x = static_cast<float>(i % 3 - 1) * 440;
        // There are just two rows. A seventh pack would get the same place as pack 3, so a longer
        // table needs a new layout here.
        const float y = i < 3 ? 150 : -170;
        auto tile = HS::Picture(content.get(), "pack" + std::to_string(i), {x, y, 0}, {400, 300}, HS::Sprite(art::RowBackground(i % 2), {400, 300}));
        // Bigger packs show taller stacks of the table's top chip.
        const int chips = 1 + i / 2;
        for (int c = 0; c < chips; ++c)
            HS::Picture(tile.get(), "chip" + std::to_string(c), {-135 + static_cast<float>(c) * 20, 60 + static_cast<float>(c) * 8, 0}, {90, 90},
                        HS::Sprite(art::Chip(6 * i, 3), {90, 90}));
        // The third chip is centred at x -95 and ends at -50, exactly where this label begins, so
        // a fourth chip would reach under the name.
        HS::Label(tile.get(), "name", pack.name, {70, 88, 0}, {240, 40}, 28, HS::Cream, true); // clear of the tallest stack
        HS::Label(tile.get(), "chips", Custom::CSharpExtensions::ToKMB(pack.chips), {60, 40, 0}, {240, 60}, 48, HS::Gold, true);
        HS::Label(tile.get(), "caption", "CHIPS", {60, 0, 0}, {240, 30}, 22, HS::Muted, true);
        auto buy = HS::Button(tile.get(), "buy" + std::to_string(i), "", {0, -90, 0}, {320, 84}, [&store, i] { store.OnPackClick(i); }, true, 26);
        // Child 0 of the button is taken to be its caption. Pushing it in the same pass as the
        // pack keeps packCaptions[i] and packs[i] on the same tile.
        store.packCaptions.push_back(buy->child(0)->GetComponent<engine::Text>());
    }
    auto restore = HS::Button(&card, "restore", "RESTORE", {-560, 360, 0}, {200, 70}, [&store] { store.OnUIButtonClick("restore"); });
    store.Restorebtn = restore.get();
    // Restore starts hidden, and the component holds the pointer needed to show it.
    restore->SetActive(false);
    return store;
}

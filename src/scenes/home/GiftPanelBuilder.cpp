/*
 * Lays out two pages on one card: one for sending chips to friends, one for collecting what they
 * sent. Build fills the panel component with pointers to the pages, lists and labels it will
 * update, and with two functions that make list rows. The tabs and the amount buttons report back
 * to the panel, which is captured by reference and so must outlive them. Build ends with the
 * received page active and the send page, the amount choice and "more" hidden.
 */
#include "scenes/home/GiftPanelBuilder.h"

#include "art/SpriteNames.h"
#include "online/HomeSceneGift.h"
#include "wire/GiftAmounts.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "scenes/home/HomeStyle.h"

#include <cstdint>
#include <string>

namespace {

using HS = HomeStyle;

constexpr float ListHeight = 660;              // six rows on the card
constexpr engine::Vec3 ArrowUp{598, 190, 0};   // in the card's margin, right of the rows
constexpr engine::Vec3 ArrowDown{598, -360, 0};
constexpr engine::Vec3 Viewport{0, 190, 0};

// A friend row: 0 the name, 1 the picture, 2 send, 3 ask.
std::shared_ptr<engine::Element> friendRow() {
    auto row = engine::Element::Create("friend");
    row->size = {1100, 90};
    HS::Label(row.get(), "FriendName", "", {-200, 0, 0}, {460, 70}, 36, HS::Cream, true, engine::TextAnchor::MiddleLeft);
    HS::Picture(row.get(), "FriendPicture", {-480, 0, 0}, {80, 80}, HS::Sprite(art::Circle, {80, 80}), {0.1f, 0.12f, 0.16f, 1});
    // The row is made before its friend is known, so neither button gets a handler here; whoever
    // fills the row has to attach one. The captions are children of the buttons and don't shift
    // the row's own child numbers.
    HS::Button(row.get(), "giftsend", "SEND", {250, 0, 0}, {200, 76}, nullptr, true);
    HS::Button(row.get(), "giftask", "ASK", {470, 0, 0}, {200, 76}, nullptr);
    return row;
}

// A received gift: the holder's first child is the row: 0 picture, 1 sender, 2 amount, 3 collect,
// 4 ignore, 5 answer a request.
std::shared_ptr<engine::Element> receivedRow() {
    auto holder = engine::Element::Create("GiftHolder");
    // The holder keeps the row alive once this local pointer is gone, and it must stay the
    // holder's first child.
    auto row = engine::Element::Create("GiftRow", holder.get());
    row->size = {1100, 96};
    HS::Picture(row.get(), "GiftPicture", {-480, 0, 0}, {80, 80}, HS::Sprite(art::Circle, {80, 80}), {0.1f, 0.12f, 0.16f, 1});
    HS::Label(row.get(), "GiftFrom", "", {-250, 0, 0}, {340, 70}, 34, HS::Cream, true, engine::TextAnchor::MiddleLeft);
    HS::Label(row.get(), "GiftAmount", "", {20, 0, 0}, {220, 70}, 34, HS::Gold, true);
    HS::Button(row.get(), "collect", "COLLECT", {260, 0, 0}, {220, 76}, nullptr, true);
    HS::Button(row.get(), "ignore", "IGNORE", {480, 0, 0}, {200, 76}, nullptr);
    // It takes the same place and size as "collect", so at most one of the two should be active. A
    // fresh row starts with "collect".
    HS::Button(row.get(), "answer", "SEND", {260, 0, 0}, {220, 76}, nullptr, true)->SetActive(false);
    return holder;
}

} // namespace

HomeSceneGift& GiftPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("GiftPanel", &parent);
    auto& panel = host->AddComponent<HomeSceneGift>();
    engine::Element& card = HS::PanelCard(panel, "Gift", "GIFTS", {1300, 900}, [&panel] { panel.OnUIButtonClick("back"); });

    panel.TabSprite = {HS::Sprite(art::RowBackground(0), {520, 90}), HS::Sprite(art::RowBackground(1), {520, 90})};
    // Starts on sprite 1, together with the received page that is left showing below.
    panel.TabImage = HS::Picture(&card, "TabImage", {0, 300, 0}, {520, 90}, panel.TabSprite[1])->GetComponent<engine::Image>();
    HS::Button(&card, "send", "SEND", {-130, 300, 0}, {250, 80}, [&panel] { panel.OnUIButtonClick("send"); });
    HS::Button(&card, "recv", "RECEIVED", {130, 300, 0}, {250, 80}, [&panel] { panel.OnUIButtonClick("recv"); });
    HS::Label(&card, "BalanceCaption", "BALANCE", {-420, 300, 0}, {200, 50}, 28, HS::Muted, true);
    panel.balanceamount = &HS::Label(&card, "balanceamount", "", {420, 300, 0}, {260, 60}, 36, HS::Gold, true);

    auto sendPage = HS::Group(&card, "sendPage");
    panel.sendPage = sendPage.get();
    auto list = HS::Group(sendPage.get(), "FriendsList");
    auto viewport = HS::Group(list.get(), "Viewport", Viewport);
    // This list's parent already sits at Viewport, so that offset is taken off the arrows: {598,
    // 190} becomes {598, 0} and {598, -360} becomes {598, -550}. On the card they land where the
    // received list has its own. The note at -200 ends up at y -10 on both pages.
    panel.contentPage = HS::ScrollingList(viewport.get(), "contentPage", {}, ListHeight, ArrowUp - Viewport, ArrowDown - Viewport,
                                          "No friends here yet. Friends who log in with Facebook show up here to send chips to;"
                                          " INVITE on the home screen asks them.",
                                          {0, -200, 0})
                            .get();
    panel.friendBlock = friendRow;
    auto gifts = HS::Group(sendPage.get(), "giftsPage");
    panel.giftsPage = gifts.get();
    HS::Label(gifts.get(), "Choose", "HOW MANY CHIPS?", {0, 120, 0}, {800, 60}, 40, HS::Cream, true);
    for (std::size_t i = 0; i < GiftAmounts::offered.size(); ++i) {
        // The handler copies the amount, because this variable is gone by the time the button is
        // pressed. The amount is also part of the control's name, so two equal amounts would give
        // two controls with one name.
        const std::int64_t amount = GiftAmounts::offered[i];
        // Columns are 280 apart and the buttons 250 wide, leaving 30 between them: index 0 sits at
        // x -420, index 1 at -140.
        HS::Button(gifts.get(), "amount" + std::to_string(amount), "$" + std::to_string(amount),
                   {-420 + 280 * static_cast<float>(i), 0, 0}, {250, 100}, [&panel, amount] { panel.OnGiftButtonClick(amount); }, true);
    }
    gifts->SetActive(false);
    sendPage->SetActive(false);

    auto recvPage = HS::Group(&card, "recvPage");
    panel.recvPage = recvPage.get();
    // A tab's mark watches the opposite page: "send" lights while recvPage is hidden, "recv" while
    // sendPage is. Both pages must exist before this point. With sendPage hidden above, the
    // received tab is the one marked at the start.
    HS::TabMark(&card, "send", {-130, 300, 0}, 220, *recvPage);
    HS::TabMark(&card, "recv", {130, 300, 0}, 220, *sendPage);
    panel.RecievContainer = HS::ScrollingList(recvPage.get(), "RecievContainer", Viewport, ListHeight, ArrowUp, ArrowDown,
                                              "No gifts waiting. Chips your friends send you show up here to collect.",
                                              Viewport + engine::Vec3{0, -200, 0})
                                .get();
    panel.RecievedGiftObject = receivedRow;
    panel.moreGifts = HS::Button(recvPage.get(), "more", "OLDER GIFTS", {0, -415, 0}, {300, 56}, [&panel] { panel.OnUIButtonClick("more"); }).get();
    panel.moreGifts->SetActive(false);
    return panel;
}

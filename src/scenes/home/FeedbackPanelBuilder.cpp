/*
 * Assembles the chat panel in one pass: a card with a scrolling message list on top, and a text
 * field with a SEND control beneath it. Build gives the panel component pointers to the list and
 * the field, plus two functions that make rows on demand. Presses on CLOSE and SEND come back to
 * the panel as the names "back" and "feedback".
 */
#include "scenes/home/FeedbackPanelBuilder.h"

#include "art/SpriteNames.h"
#include "online/HomeSceneFeedback.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "scenes/home/HomeStyle.h"

namespace {

using HS = HomeStyle;

std::shared_ptr<engine::Element> messageRow() {
    auto row = HS::Picture(nullptr, "Message", {0, 0, 0}, {1000, 64}, HS::Sprite(art::White, {1000, 64}), {0, 0, 0, 0.3f});
    HS::Label(row.get(), "Text", "", {0, 0, 0}, {960, 60}, 28, HS::Cream, false, engine::TextAnchor::MiddleLeft);
    return row;
}

std::shared_ptr<engine::Element> spacer() {
    auto block = engine::Element::Create("Spacer");
    block->size = {1000, 14};
    return block;
}

} // namespace

HomeSceneFeedback& FeedbackPanelBuilder::Build(engine::Element& parent) {
    auto host = engine::Element::Create("Feedbackpanel", &parent);
    auto& panel = host->AddComponent<HomeSceneFeedback>();
    engine::Element& card = HS::PanelCard(panel, "Feedback", "FEEDBACK", {1200, 900}, [&panel] { panel.OnUIButtonClick("back"); });

    // Newest on top; older messages page down beside the card's right edge.
    constexpr float ChatHeight = 560;
    // The arrows are placed from the list's centre at y 60: 60 + 280 - 40 = 300 and 60 - 280 + 40
    // = -180. Being 80 high, they end level with the room's edges, at 340 and -220.
    auto room = HS::ScrollingList(&card, "RoomContainer", {0, 60, 0}, ChatHeight, {550, 60 + ChatHeight / 2 - 40, 0},
                                  {550, 60 - ChatHeight / 2 + 40, 0},
                                  "No messages yet. Write to us below (11 to 54 characters) and press SEND; our answers appear here.",
                                  {0, 60, 0});
    room->size = {1000, ChatHeight};
    panel.RoomContainer = room.get();
    // The functions are stored, not elements, so a call makes a fresh row that has no parent yet.
    panel.TableObject = messageRow;
    panel.emptyblock = spacer;

    // Pressing the field focuses it; "type" then fills it.
    auto field = HS::Picture(&card, "feedbackText", {-120, -320, 0}, {820, 90}, HS::Sprite(art::White, {820, 90}), {0, 0, 0, 0.45f});
    // HS::Picture turns presses off, so without this line a press on the field would pass through
    // it.
    field->GetComponent<engine::Image>()->raycastTarget = true;
    field->AddComponent<engine::Button>();
    auto& input = field->AddComponent<engine::InputField>();
    input.textComponent = &HS::Label(field.get(), "Text", "", {0, 0, 0}, {790, 80}, 30, HS::Cream, false, engine::TextAnchor::MiddleLeft);
    input.placeholderComponent = &HS::Label(field.get(), "Placeholder", "", {0, 0, 0}, {790, 80}, 30, HS::Muted, false, engine::TextAnchor::MiddleLeft);
    input.placeholder = HomeSceneFeedback::Prompt;
    input.characterLimit = 80;
    panel.feedbackText = &input;
    HS::Button(&card, "feedback", "SEND", {420, -320, 0}, {220, 90}, [&panel] { panel.OnUIButtonClick("feedback"); }, true);
    return panel;
}

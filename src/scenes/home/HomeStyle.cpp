/*
 * Wraps SceneKit's basic elements in the home screen's look and builds larger pieces from them:
 * scrolling lists, tab marks, progress bars and panel cards. Label, Picture and Button add the
 * shared defaults, and the larger pieces are put together from these. Several methods return a raw
 * pointer or reference, or store one in a component, so they count on the parent element to keep
 * its children alive. Lists and panels start with their optional parts hidden.
 */
#include "scenes/home/HomeStyle.h"

#include "art/SpriteNames.h"
#include "fx/GeneralFX.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/ScrollList.h"
#include "scenes/SceneKit.h"
#include "shell/HomeScenePanel.h"
#include "shell/ShownWhileHidden.h"

engine::Sprite HomeStyle::Sprite(const std::string& name, engine::Size size) {
    // The casts drop any fraction, so a width of 150.7 asks for a sprite 150 wide.
    return SceneKit::Sprite(name, static_cast<int>(size.width), static_cast<int>(size.height));
}

std::shared_ptr<engine::Element> HomeStyle::Group(engine::Element* parent, const std::string& name, engine::Vec3 at) {
    auto group = engine::Element::Create(name, parent);
    group->localPosition = at;
    return group;
}

std::shared_ptr<engine::Element> HomeStyle::Picture(engine::Element* parent, const std::string& name, engine::Vec3 at, engine::Size size,
                                                    engine::Sprite sprite, engine::Color color) {
    auto element = SceneKit::Panel(parent, name, at, size, std::move(sprite), color);
    // Pictures are decoration by default and must not swallow presses meant for a control under
    // them. A caller that wants a pressable picture turns this back on.
    element->GetComponent<engine::Image>()->raycastTarget = false;
    return element;
}

engine::Text& HomeStyle::Label(engine::Element* parent, const std::string& name, const std::string& text, engine::Vec3 at, engine::Size size,
                               int fontSize, engine::Color color, bool bold, engine::TextAnchor alignment) {
    auto& label = *SceneKit::Label(parent, name, text, at, size, fontSize, color)->GetComponent<engine::Text>();
    label.bold = bold;
    label.alignment = alignment;
    return label;
}

std::shared_ptr<engine::Element> HomeStyle::Button(engine::Element* parent, const std::string& name, const std::string& caption,
                                                   engine::Vec3 at, engine::Size size, std::function<void()> onClick, bool gold,
                                                   int fontSize) {
    auto control = SceneKit::Button(parent, name, caption, at, size, std::move(onClick));
    if (gold) control->GetComponent<engine::Image>()->sprite = Sprite(art::ButtonGold, size);
    // The caption has to be the control's first child. If that child has no Text, the styling is
    // skipped, but a control with no children at all doesn't fit this code.
    if (auto* text = control->child(0)->GetComponent<engine::Text>()) {
        text->fontSize = fontSize;
        text->bold = true;
        text->color = gold ? Ink : Cream;
    }
    return control;
}

std::shared_ptr<engine::Element> HomeStyle::ScrollingList(engine::Element* parent, const std::string& name, engine::Vec3 at,
                                                          float viewportHeight, engine::Vec3 upAt, engine::Vec3 downAt,
                                                          const std::string& empty, engine::Vec3 emptyAt) {
    auto list = Group(parent, name, at);
    auto& scroll = list->AddComponent<engine::ScrollList>();
    scroll.viewportHeight = viewportHeight;
    constexpr engine::Size Arrow{64, 80};
    // The arrows hang under the parent, beside the list and not inside it, so they aren't rows and
    // don't scroll along. Hiding the parent page hides them too. Their handlers refer to the
    // scroll component, which must live as long as they do.
    scroll.upControl = Button(parent, name + "ScrollUp", "\u25B2", upAt, Arrow, [&scroll] { scroll.ScrollByPage(-1); }).get();
    scroll.downControl = Button(parent, name + "ScrollDown", "\u25BC", downAt, Arrow, [&scroll] { scroll.ScrollByPage(1); }).get();
    scroll.upControl->SetActive(false);
    scroll.downControl->SetActive(false);
    // Without a text no note is made, and emptyNote keeps its default.
    if (!empty.empty()) {
        scroll.emptyNote = &Label(parent, name + "Empty", empty, emptyAt, {760, 130}, 30, Muted).element();
        scroll.emptyNote->SetActive(false);
    }
    return list;
}

void HomeStyle::TabMark(engine::Element* parent, const std::string& name, engine::Vec3 at, float width, engine::Element& otherPage) {
    auto holder = Group(parent, name + "Mark", at);
    auto bar = Picture(holder.get(), "bar", {0, -46, 0}, {width, 8}, Sprite(art::White, {width, 8}), Gold);
    // The component goes on the holder because the bar itself is switched off and on. The bar's
    // top is 42 below the tab's centre, just clear of a tab 80 high.
    auto& follow = holder->AddComponent<ShownWhileHidden>();
    follow.other = &otherPage;
    follow.shown = bar.get();
}

engine::Image& HomeStyle::ProgressBar(engine::Element* parent, const std::string& name, engine::Vec3 at, engine::Size size) {
    auto track = Picture(parent, name + "Track", at, size, Sprite(art::White, size), {0, 0, 0, 0.45f});
    // The fill is 6 smaller each way and shares the track's centre, leaving a dark rim of 3 around
    // it: a 170 by 20 track holds a 164 by 14 fill. The size must therefore be above 6 both ways.
    auto fill = Picture(parent, name, at, {size.width - 6, size.height - 6}, Sprite(art::White, size), Gold);
    auto& image = *fill->GetComponent<engine::Image>();
    image.fillAmount = 0;
    return image;
}

engine::Element& HomeStyle::PanelCard(HomeScenePanel& panel, const std::string& name, const std::string& title,
                                      engine::Size card, std::function<void()> onBack) {
    engine::Element& host = panel.element();
    // The shade takes every press while the panel is open, so nothing below reacts.
    auto shade = SceneKit::Panel(&host, name + "Shade", {0, 0, 0}, {1920, 1080}, nullptr, Shade);
    shade->GetComponent<engine::Image>()->fillsWindow = true; // dims the bars beside the canvas too
    auto frame = SceneKit::Panel(shade.get(), name + "Card", {0, 0, 0}, card, Sprite(art::Panel, card));
    Label(frame.get(), "Title", title, {0, card.height / 2 - 60, 0}, {card.width - 320, 70}, 48, Gold, true);
    // The control's right edge stays 30 inside the card, whatever the card's width: at 1200 its
    // centre is at 470 and its edge at 570, against the card's 600.
    Button(frame.get(), "back", "CLOSE", {card.width / 2 - 130, card.height / 2 - 60, 0}, {200, 84}, std::move(onBack));
    shade->SetActive(false);
    // The panel gets the shade, not the host, as the part to show and hide. The card and its
    // contents lie under the shade and follow it, while the host with the panel component isn't
    // switched off here.
    panel.Panel = shade.get();
    return *frame;
}

engine::Element& HomeStyle::ComingSoonCard(HomeScenePanel& panel, const std::string& name, const std::string& title,
                                           const std::string& promise) {
    engine::Element& card = PanelCard(panel, name, title, {1000, 600}, [&panel] {
        // The click sound is optional: with no GeneralFX instance the panel still closes, just
        // silently.
        if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
        panel.Hide();
    });
    Picture(&card, "ComingSoonBand", {0, 40, 0}, {760, 130}, Sprite(art::White, {760, 130}), {0, 0, 0, 0.3f});
    Label(&card, "ComingSoon", "COMING SOON", {0, 40, 0}, {760, 120}, 72, Gold, true);
    Label(&card, "Promise", promise, {0, -130, 0}, {820, 140}, 32, Muted);
    return card;
}

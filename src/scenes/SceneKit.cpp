/*
 * Assembles the basic pieces of a scene tree: an element is created under its parent, placed,
 * sized and given the component that makes it a canvas, picture, text or button. Button is
 * composed from Panel, Sprite and Label, so a change to those shows in buttons too. Callers may
 * keep the returned handle or let it go once the parent holds the element.
 */
#include "scenes/SceneKit.h"

#include "art/SpriteNames.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "shell/CanvasScaleMode.h"

#include <utility>

// Fills in just a name and a size; no pixels are made here. Each call allocates a new picture,
// even for a name used before.
engine::Sprite SceneKit::Sprite(const std::string& name, int width, int height) {
    auto picture = std::make_shared<engine::Picture>();
    picture->name = name;
    picture->width = width;
    picture->height = height;
    return picture;
}

std::shared_ptr<engine::Element> SceneKit::Canvas(engine::Element& parent, const std::string& name) {
    auto canvas = engine::Element::Create(name, &parent);
    canvas->tag = "Canvas";
    canvas->size = {1920, 1080};
    // Half of 1920 by 1080, so a child at 0, 0 appears at the screen's centre and offsets run to
    // 960 and 540 either way.
    canvas->localPosition = {960, 540, 0};
    canvas->AddComponent<CanvasScaleMode>();
    return canvas;
}

std::shared_ptr<engine::Element> SceneKit::Panel(engine::Element* parent, const std::string& name, engine::Vec3 position,
                                                 engine::Size size, engine::Sprite sprite, engine::Color color) {
    auto panel = engine::Element::Create(name, parent);
    panel->localPosition = position;
    panel->size = size;
    panel->AddComponent<engine::Image>(std::move(sprite), color);
    return panel;
}

std::shared_ptr<engine::Element> SceneKit::Label(engine::Element* parent, const std::string& name, const std::string& text,
                                                 engine::Vec3 position, engine::Size size, int fontSize, engine::Color color) {
    auto label = engine::Element::Create(name, parent);
    label->localPosition = position;
    label->size = size;
    auto& component = label->AddComponent<engine::Text>(text);
    component.fontSize = fontSize;
    component.color = color;
    return label;
}

std::shared_ptr<engine::Element> SceneKit::Button(engine::Element* parent, const std::string& name, const std::string& caption,
                                                  engine::Vec3 position, engine::Size size, std::function<void()> onClick) {
    auto control = Panel(parent, name, position, size, Sprite(art::ButtonFace, static_cast<int>(size.width), static_cast<int>(size.height)));
    auto& button = control->AddComponent<engine::Button>();
    // An empty handler is skipped rather than registered; the control can still be given a
    // listener later, as the lobby does with "play".
    if (onClick) button.onClick.AddListener(std::move(onClick));
    // The caption is the button's first child, and BonusPanelStyle restyles it through child(0),
    // so nothing should be added before it.
    Label(control.get(), "caption", caption, {0, 0, 0}, size, 36);
    return control;
}

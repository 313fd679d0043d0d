#pragma once
// Small builders for scene trees: canvases, panels, labels and buttons, named the way the
// components and the console refer to them.
#include "platform/engine/Color.h"
#include "platform/engine/Element.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Text.h"
#include "platform/engine/Vec3.h"

#include <functional>
#include <memory>
#include <string>

class SceneKit {
public:
    static engine::Sprite Sprite(const std::string& name, int width, int height); // a named procedural picture

    // A full-screen canvas tagged "Canvas", scaled by CanvasScaleMode.
    static std::shared_ptr<engine::Element> Canvas(engine::Element& parent, const std::string& name);
    // A rectangle with a picture (or plain colour when sprite is empty).
    static std::shared_ptr<engine::Element> Panel(engine::Element* parent, const std::string& name, engine::Vec3 position,
                                                  engine::Size size, engine::Sprite sprite, engine::Color color = engine::Color::white());
    static std::shared_ptr<engine::Element> Label(engine::Element* parent, const std::string& name, const std::string& text,
                                                  engine::Vec3 position, engine::Size size, int fontSize = 40,
                                                  engine::Color color = engine::Color::white());
    // A pressable control named `name` with a caption; `onClick` runs on every press.
    static std::shared_ptr<engine::Element> Button(engine::Element* parent, const std::string& name, const std::string& caption,
                                                   engine::Vec3 position, engine::Size size, std::function<void()> onClick);
};

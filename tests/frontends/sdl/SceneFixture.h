#pragma once
// A small scene for the window's tests: an engine on the virtual clock and helpers that put
// rectangles, pictures, texts and buttons on the 1920 x 1080 canvas.
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

#include <memory>
#include <string>

namespace sdltest {

class SceneFixture {
public:
    SceneFixture() : engine_(std::make_unique<engine::Engine>()) {}

    engine::Engine& engine() { return *engine_; }

    // A rectangle centred at (x, y) in canvas units, under parent or the scene root.
    engine::Element& box(const std::string& name, float x, float y, float w, float h, engine::Color color, engine::Element* parent = nullptr) {
        auto e = engine::Element::Create(name, parent ? parent : &engine_->sceneRoot());
        e->localPosition = {x, y, 0};
        e->size = {w, h};
        e->AddComponent<engine::Image>(nullptr, color);
        return *e;
    }
    // A button that counts its presses into `presses`.
    engine::Element& button(const std::string& name, float x, float y, float w, float h, int& presses, engine::Element* parent = nullptr) {
        engine::Element& e = box(name, x, y, w, h, engine::Color::white(), parent);
        e.AddComponent<engine::Button>().onClick.AddListener([&presses] { ++presses; });
        return e;
    }
    engine::Element& label(const std::string& name, const std::string& text, float x, float y, float w, float h, int fontSize) {
        auto e = engine::Element::Create(name, &engine_->sceneRoot());
        e->localPosition = {x, y, 0};
        e->size = {w, h};
        auto& t = e->AddComponent<engine::Text>(text);
        t.fontSize = fontSize;
        t.color = engine::Color::white();
        return *e;
    }
    static engine::Sprite named(const std::string& name, int w = 100, int h = 100) {
        auto p = std::make_shared<engine::Picture>();
        p->name = name;
        p->width = w;
        p->height = h;
        return p;
    }

private:
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace sdltest

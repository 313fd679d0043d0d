/*
 * Builds the demo scene as one canvas holding the controller, its labels, three buttons and a name
 * field. Small helpers create an element under a parent and add components to it. The build hands
 * the label pointers to the controller and connects button and field events to its handlers, so
 * later changes on screen come from the controller.
 */
#include "app/DemoScene.h"

#include "app/DemoController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"

#include <memory>
#include <string>

namespace app {
namespace {

using engine::Element;

// Position is local to the parent: the buttons at x -420, 0 and 420 are 360 wide, which leaves
// gaps of 60 between them.
std::shared_ptr<Element> place(const std::string& name, Element& parent, float x, float y, float w, float h) {
    auto e = Element::Create(name, &parent);
    e->localPosition = {x, y, 0};
    e->size = {w, h};
    return e;
}

// The returned reference outlives the local handle, so it relies on the parent keeping the new
// element. Height follows the font: size 44 gives 70.4.
engine::Text& label(const std::string& name, Element& parent, float x, float y, const std::string& content, int fontSize) {
    auto e = place(name, parent, x, y, 1200, fontSize * 1.6f);
    auto& text = e->AddComponent<engine::Text>(content);
    text.fontSize = fontSize;
    text.color = engine::Color::white();
    return text;
}

engine::Button& button(const std::string& name, Element& parent, float x, float y, const std::string& caption) {
    auto e = place(name, parent, x, y, 360, 110);
    e->AddComponent<engine::Image>(nullptr, engine::Color{0.18f, 0.45f, 0.25f, 1});
    auto& b = e->AddComponent<engine::Button>();
    auto& text = label("Label", *e, 0, 0, caption, 44);
    text.bold = true;
    return b;
}

} // namespace

void DemoScene::Build(engine::Engine& engine, Element& sceneRoot) {
    engine.setCameraClearColor({0.05f, 0.2f, 0.12f, 1});
    auto canvas = place("Canvas", sceneRoot, 960, 540, 1920, 1080);
    canvas->tag = "Canvas";
    auto& controller = canvas->AddComponent<DemoController>();

    label("Title", *canvas, 0, 400, "Brindle Poker", 96).bold = true;
    // Starts empty because Awake writes the stored count. The pointer must be set before Awake
    // runs, or the count stays hidden until the next press.
    controller.counterText = &label("Counter", *canvas, 0, 260, "", 56);
    controller.spinText = &label("SpinResult", *canvas, 0, 180, "Press spin to spin", 48);
    controller.greetingText = &label("Greeting", *canvas, 0, -200, "", 48);
    controller.statusText = &label("Status", *canvas, 0, -440, "", 36);

    // The listener holds a plain pointer, so the controller must outlive the buttons; both sit
    // under the same canvas.
    button("press", *canvas, -420, 40, "press").onClick.AddListener([c = &controller] { c->OnPress(); });
    button("spin", *canvas, 0, 40, "spin").onClick.AddListener([c = &controller] { c->OnSpin(); });
    button("quit", *canvas, 420, 40, "quit").onClick.AddListener([c = &controller] { c->OnQuit(); });

    auto field = place("NameInput", *canvas, 0, -90, 800, 90);
    field->AddComponent<engine::Image>(nullptr, engine::Color{1, 1, 1, 0.9f});
    auto& input = field->AddComponent<engine::InputField>();
    input.placeholder = "Type your name";
    input.characterLimit = 24;
    input.textComponent = &label("Text", *field, 0, 0, "", 44);
    input.textComponent->color = engine::Color::black();
    input.placeholderComponent = &label("Placeholder", *field, 0, 0, "", 44);
    input.placeholderComponent->color = {0.4f, 0.4f, 0.4f, 1};
    input.onEndEdit.AddListener([c = &controller](const std::string& name) { c->OnNameEntered(name); });
}

} // namespace app

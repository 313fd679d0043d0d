// A modal layer holds the screen: presses, typing and the back key reach only what lies inside
// the top-most one, checked at each event, so a press that opens a layer shuts out the next.
#include "EngineFixture.h"
#include "platform/engine/Button.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Modal.h"

namespace {

using enginetest::EngineTest;

class ModalTest : public EngineTest {
protected:
    engine::Element& button(const std::string& name, engine::Element* parent, std::function<void()> onClick = {}) {
        auto e = make(name, parent);
        e->AddComponent<engine::Button>().onClick.AddListener([this, name, onClick] {
            pressed.push_back(name);
            if (onClick) onClick();
        });
        return *e;
    }
    // A dialog with an answer, under the scene root, drawn after everything made before it.
    engine::Element& dialog(const std::string& name) {
        auto layer = make(name);
        auto& modal = layer->AddComponent<engine::Modal>();
        modal.onBack = [this, name] { pressed.push_back(name + ".back"); };
        button(name + ".answer", layer.get());
        return *layer;
    }
    std::vector<std::string> pressed;
};

TEST_F(ModalTest, OnlyTheTopLayersControlsTakeAPressAndTheBackKeyIsItsOwn) {
    engine::Element& below = button("below", nullptr);
    engine::Element& first = dialog("first");
    engine::Element& second = dialog("second");
    engine.Tick();
    EXPECT_EQ(engine::Modal::Top(engine), &second);

    for (engine::Element* control : {&below, first.child(0), second.child(0)}) engine.input().PressControl(*control);
    engine.input().PressBack();
    engine.Tick();
    EXPECT_EQ(pressed, (std::vector<std::string>{"second.back", "second.answer"}));
    EXPECT_FALSE(engine.input().backPressed()) << "the screen below heard the back key";

    pressed.clear();
    second.SetActive(false); // the layer below holds the screen again
    engine.input().PressControl(*first.child(0));
    engine.input().PressControl(below);
    engine.Tick();
    EXPECT_EQ(pressed, std::vector<std::string>{"first.answer"});

    pressed.clear();
    engine.Destroy(first);
    engine.Tick();
    engine.input().PressControl(below);
    engine.input().PressBack();
    engine.Tick();
    EXPECT_EQ(pressed, std::vector<std::string>{"below"});
    EXPECT_TRUE(engine.input().backPressed());
}

TEST_F(ModalTest, APressThatOpensALayerShutsOutThePressesQueuedAfterIt) {
    engine::Element* opened = nullptr;
    engine::Element& ask = button("ask", nullptr, [&] { opened = &dialog("question"); });
    engine::Element& other = button("other", nullptr);
    engine.Tick();
    engine.input().PressControl(ask);
    engine.input().PressControl(ask);   // a second question would stack on the first
    engine.input().PressControl(other); // a click under the question
    engine.Tick();
    EXPECT_EQ(pressed, std::vector<std::string>{"ask"});
    ASSERT_NE(opened, nullptr);
}

TEST_F(ModalTest, TypingReachesAFieldOnlyInsideTheLayer) {
    auto fieldBelow = make("fieldBelow");
    auto& below = fieldBelow->AddComponent<engine::InputField>();
    engine::Element& layer = dialog("login");
    auto fieldInside = make("fieldInside", &layer);
    auto& inside = fieldInside->AddComponent<engine::InputField>();
    engine.Tick();
    for (engine::InputField* field : {&below, &inside}) {
        engine.input().Focus(field);
        engine.input().TypeText("typed");
        engine.Tick();
    }
    engine.input().TypeText("aimed", below);
    engine.Tick();
    EXPECT_EQ(below.text, "");
    EXPECT_EQ(inside.text, "typed");
}

} // namespace

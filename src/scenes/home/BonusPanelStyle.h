#pragma once
// The look the three bonus panels share: a dimmed backdrop that takes the presses meant for the
// home screen below, a gold title, the balance line, the gold call-to-action and the close control.
#include "platform/engine/Color.h"
#include "platform/engine/Element.h"
#include "platform/engine/Vec3.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Text;
}

class BonusPanelStyle {
public:
    static constexpr engine::Color Ruby{0.55f, 0.06f, 0.09f, 1};
    static constexpr engine::Color GoldText{1, 0.86f, 0.42f, 1};
    static constexpr engine::Color GoldLine{1, 0.84f, 0.3f, 0.85f};
    static constexpr engine::Color Cream{1, 0.96f, 0.84f, 1};

    static std::shared_ptr<engine::Element> Backdrop(engine::Element& parent, const std::string& name);
    static void Title(engine::Element& card, const std::string& title);
    static engine::Text& Balance(engine::Element& card, engine::Vec3 at);
    static std::shared_ptr<engine::Element> GoldButton(engine::Element& card, const std::string& name, const std::string& caption,
                                                       engine::Vec3 at, std::function<void()> onClick);
    static std::shared_ptr<engine::Element> CloseButton(engine::Element& card, const std::string& name, std::function<void()> onClick);
};

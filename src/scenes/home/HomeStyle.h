#pragma once
// The look shared by the home screen and its panels: colours, labels, pictures, buttons, the
// dimmed full-screen panel with its framed card, title and close control, and the card of a
// panel whose contents are still to come.
#include "art/Palette.h"
#include "platform/engine/Color.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Size.h"
#include "platform/engine/Text.h"
#include "platform/engine/Vec3.h"

#include <functional>
#include <memory>
#include <string>

class HomeScenePanel;

class HomeStyle {
public:
    static constexpr engine::Color Cream = art::palette::LabelCream;
    static constexpr engine::Color Gold = art::palette::LabelGold;
    static constexpr engine::Color Ink{0.24f, 0.13f, 0.04f, 1};
    static constexpr engine::Color Muted = art::palette::LabelMuted;
    static constexpr engine::Color Shade{0, 0, 0, 0.6f};
    // The game's store page, for the invitation, the update and the rating controls. This build
    // has none: those controls are hidden rather than leading to an address that is not there.
    static constexpr const char* StorePage = "";

    static engine::Sprite Sprite(const std::string& name, engine::Size size);
    static std::shared_ptr<engine::Element> Group(engine::Element* parent, const std::string& name, engine::Vec3 at = {});
    // A picture that lets presses through to what lies below.
    static std::shared_ptr<engine::Element> Picture(engine::Element* parent, const std::string& name, engine::Vec3 at, engine::Size size,
                                                    engine::Sprite sprite, engine::Color color = engine::Color::white());
    static engine::Text& Label(engine::Element* parent, const std::string& name, const std::string& text, engine::Vec3 at,
                               engine::Size size, int fontSize, engine::Color color = Cream, bool bold = false,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A control named `name`; gold for calls to action.
    static std::shared_ptr<engine::Element> Button(engine::Element* parent, const std::string& name, const std::string& caption,
                                                   engine::Vec3 at, engine::Size size, std::function<void()> onClick,
                                                   bool gold = false, int fontSize = 32);
    // A group whose rows scroll a page at a time within `viewportHeight` below the first row's top
    // edge, with controls name+"ScrollUp" and name+"ScrollDown" at upAt and downAt (all relative to parent).
    // `empty`, when given, is said at emptyAt while the list has no rows: what that means and what to do.
    static std::shared_ptr<engine::Element> ScrollingList(engine::Element* parent, const std::string& name, engine::Vec3 at,
                                                          float viewportHeight, engine::Vec3 upAt, engine::Vec3 downAt,
                                                          const std::string& empty = "", engine::Vec3 emptyAt = {});
    // A gold bar under a tab at `at` (the tab's centre), lit exactly while `otherPage` is hidden,
    // so the tab of the page shown stands out.
    static void TabMark(engine::Element* parent, const std::string& name, engine::Vec3 at, float width, engine::Element& otherPage);
    // A horizontal bar of a level's progress; returns the fill picture.
    static engine::Image& ProgressBar(engine::Element* parent, const std::string& name, engine::Vec3 at, engine::Size size);

    // A panel's look under the element `panel` sits on: a hidden shade covering the screen, holding a framed card of `card` size, its title and a "back" control calling onBack.
    // Returns the card, where the panel's contents go.
    static engine::Element& PanelCard(HomeScenePanel& panel, const std::string& name, const std::string& title,
                                      engine::Size card, std::function<void()> onBack);
    // The card of a panel whose contents come later: its title, "COMING SOON" and what it will hold.
    static engine::Element& ComingSoonCard(HomeScenePanel& panel, const std::string& name,
                                           const std::string& title, const std::string& promise);
};

#pragma once
// What the console shows of the element tree: the visible texts, the pressable controls and the
// input fields, walked in draw order over every root (the scene root, then the kept root, each
// depth-first in child order; later means drawn on top). A path is the element's names below
// its root joined by "/". While a modal layer is up, only the controls inside it are listed.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Element;
class Engine;
class InputField;
} // namespace engine

namespace console {

class ConsoleScreen {
public:
    struct TextLine {
        std::string path;
        std::string content;
        std::string_view kind = "text"; // "picture" for a picture's caption
    };
    struct Control {
        std::string path;
        engine::Element* element;
    };

    static ConsoleScreen capture(const engine::Engine& engine);

    std::string scene;
    std::vector<TextLine> texts;                 // active Texts with non-empty text and captioned Images, in draw order
    std::vector<Control> controls;               // active, interactable Buttons
    std::vector<engine::InputField*> inputs;     // active, interactable input fields

    const Control* topMostControl(std::string_view name) const; // by whole path or its last names; nullptr if none
    std::string render() const;                  // "scene NAME", then `text PATH "CONTENT"` / `picture PATH "CAPTION"`, then `control PATH`

    static std::string escape(std::string_view content); // \ " and control characters escaped
};

} // namespace console

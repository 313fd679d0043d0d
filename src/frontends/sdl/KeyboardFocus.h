#pragma once
// The keyboard's focus over the controls a player could press now: those answering presses
// whose centre a pointer could reach (not covered by a panel or a dialog, inside the visible
// canvas, inside the modal layer while one is up). Tab walks them in reading order, the arrows
// move to the nearest one that way; a panel that opens above the focus takes it over at the
// next move.
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Element;
class Engine;
} // namespace engine

namespace sdl {

class KeyboardFocus {
public:
    enum class Move { Next, Previous, Left, Right, Up, Down };

    struct Target {
        engine::Element* element;
        float x, y, width, height; // centre and size on the canvas
    };

    // Every reachable control, top row first, left to right.
    static std::vector<Target> Targets(const engine::Engine& engine);
    // The reachable control of that name (the top-most when several), or nullptr.
    static engine::Element* Reachable(const engine::Engine& engine, std::string_view name);

    // Moves the focus and returns it (nullptr when nothing can take it).
    engine::Element* move(const engine::Engine& engine, Move move);
    // The focused control while it is still reachable, else nullptr.
    engine::Element* current(const engine::Engine& engine) const;
    void clear() { focused_.reset(); }
    // Puts the focus on that control when it is reachable, else on the first reachable one
    // inside `within` (nullptr: anywhere); false when nothing there can take it.
    bool focusOn(const engine::Engine& engine, const engine::Element* control, const engine::Element* within);
    std::weak_ptr<engine::Element> focusedElement() const { return focused_; }
    void restore(std::weak_ptr<engine::Element> element) { focused_ = std::move(element); }

private:
    std::weak_ptr<engine::Element> focused_;
};

} // namespace sdl

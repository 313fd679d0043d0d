#pragma once
// Turns the window's events into the engine's input: a press (pointer down and up on the same
// control) goes to the top-most control under the pointer, Escape and the Android back key are
// the back key, and typing goes to the focused input field. A field being typed into keeps the
// entry here and hands it over whole when the player presses Enter or presses elsewhere;
// Escape while typing drops the entry, as the back key first closes a phone's keyboard. Typing
// begins the moment a field is clicked or Tab lands on it, and the window's text input stays
// on throughout, so keys typed right after lose nothing.
//
// Without a pointer: Tab (Shift+Tab back) and the arrows move the focus over the reachable
// controls, Enter and Space press the focused one, the bound letter keys press their control
// by name, F1 or "?" shows the keys of the screen and Escape (or F1 again) hides them. A modal
// layer that opens takes the focus (its firstFocus, else its first control) and gives it back
// when it closes.
#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/Interaction.h"
#include "frontends/sdl/KeyBinding.h"
#include "frontends/sdl/KeyboardFocus.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Element;
class Engine;
} // namespace engine

namespace sdl {

class WindowInput {
public:
    explicit WindowInput(std::vector<KeyBinding> bindings = KeyBinding::TableKeys()) : bindings_(std::move(bindings)) {}

    // One event; pointScale is output pixels per window coordinate (2 on a HiDPI screen).
    void handle(const SDL_Event& event, engine::Engine& engine, const CanvasViewport& viewport, float pointScale = 1);
    // After each frame: follows the input focus and blinks the caret.
    void afterFrame(engine::Engine& engine, double realSeconds);

    const Interaction& interaction() const { return interaction_; }
    bool typing() const { return interaction_.editing != nullptr; }
    bool helpShown() const { return helpShown_; }
    // The help's lines for the screen as it is now: the moving keys, then each bound key whose
    // control a press could reach now (none under a dialog).
    std::vector<std::string> helpLines(const engine::Engine& engine) const;

private:
    engine::Element* controlAt(engine::Engine& engine, const CanvasViewport& viewport, float pointScale, int x, int y) const;
    static engine::InputField* fieldOf(engine::Element* control); // its input field, when it takes typing
    void beginEditing(engine::Engine& engine, engine::InputField& field);
    void stopEditing();
    void commit(engine::Engine& engine, bool thenUnfocus);
    void pointerDown(engine::Engine& engine, engine::Element* control);
    void pointerUp(engine::Engine& engine, engine::Element* control);
    void key(const SDL_KeyboardEvent& event, engine::Engine& engine);
    void moveFocus(engine::Engine& engine, KeyboardFocus::Move move);
    void followModal(engine::Engine& engine);

    Interaction interaction_;
    std::weak_ptr<engine::Element> editingElement_;
    bool edited_ = false;
    std::vector<KeyBinding> bindings_;
    KeyboardFocus focus_;
    std::weak_ptr<engine::Element> modal_;           // the modal layer holding the screen at the last frame
    std::weak_ptr<engine::Element> focusBeforeModal_; // given back when it closes
    bool modalShown_ = false;                         // a layer held the screen at the last frame
    bool helpShown_ = false;
};

} // namespace sdl

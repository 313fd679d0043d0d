/*
 * Translates SDL mouse, key and text events into presses, focus moves and text entry, and records
 * the resulting hover, press, focus, edit and help state in one Interaction. Pointer events go
 * through a hit test in canvas coordinates; keys are offered to the back key first, then to the
 * field being edited, then to help, focus moves and bound keys. A field's entry is gathered here
 * and reaches the engine only on commit. Since a frame can move the input focus, destroy controls
 * or open a modal, afterFrame must run after it to bring this state back in line.
 */
#include "frontends/sdl/WindowInput.h"

#include "frontends/sdl/HitTester.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Modal.h"
#include "platform/engine/ScrollList.h"

#include <cmath>

namespace sdl {
namespace {

// Hovering and pressing share this test, so a control that would not respond is neither marked as
// hovered nor armed by a pointer press.
bool answers(const engine::Element* control) {
    if (!control) return false;
    if (auto* b = control->GetComponent<engine::Button>(); b && b->pressable()) return true;
    if (auto* f = control->GetComponent<engine::InputField>(); f && f->interactable && f->isActiveAndEnabled()) return true;
    return false;
}

// Keeps the UTF-8 valid: for "é", stored as C3 A9, A9 is a continuation byte, so the loop goes on
// and C3 ends it. An empty string stays empty.
void dropLastCodePoint(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break; // stop after the first byte of a code point
    }
}

} // namespace

// Window coordinates become output pixels before the viewport maps them: (100, 50) at scale 2 is
// looked up from pixel (200, 100).
engine::Element* WindowInput::controlAt(engine::Engine& engine, const CanvasViewport& viewport, float pointScale, int x, int y) const {
    const PixelPoint p = viewport.toCanvas(static_cast<float>(x) * pointScale, static_cast<float>(y) * pointScale);
    return HitTester::controlAt(engine, p.x, p.y);
}

engine::InputField* WindowInput::fieldOf(engine::Element* control) {
    if (!control) return nullptr;
    auto* field = control->GetComponent<engine::InputField>();
    return field && field->interactable && field->isActiveAndEnabled() ? field : nullptr;
}

// Typing starts here and now, not after the next frame: keys that follow at once are the field's.
void WindowInput::beginEditing(engine::Engine& engine, engine::InputField& field) {
    if (interaction_.editing == &field) return;
    // The old field's entry is handed over before its state is overwritten; its focus needs no
    // clearing, as the next line moves it.
    if (interaction_.editing) commit(engine, false);
    engine.input().Focus(&field);
    interaction_.editing = &field;
    editingElement_ = field.elementPtr();
    interaction_.editText = field.text;
    edited_ = false;
    SDL_StartTextInput();
}

// Clears only the local state and discards the entry. Callers that also drop the engine's focus do
// so first, while the field is still known for the comparison.
void WindowInput::stopEditing() {
    interaction_.editing = nullptr;
    editingElement_.reset();
    interaction_.editText.clear();
    edited_ = false;
}

// With thenUnfocus false the field stays the edited one, ready for beginEditing to replace it. An
// unchanged entry is not sent.
void WindowInput::commit(engine::Engine& engine, bool thenUnfocus) {
    if (!interaction_.editing) return;
    auto element = editingElement_.lock();
    // The entry goes to this field even if another one takes the focus before the next frame.
    if (edited_ && element && !element->destroyed()) engine.input().TypeText(interaction_.editText, *interaction_.editing);
    // Makes a repeated commit harmless: pointerUp commits and then beginEditing commits again when
    // the player clicks from one field to another, yet the text is typed once.
    edited_ = false;
    if (!thenUnfocus) return;
    // Focus that has already moved to another field is left alone.
    if (engine.input().focusedInput() == interaction_.editing) engine.input().Focus(nullptr);
    stopEditing();
}

void WindowInput::pointerDown(engine::Engine&, engine::Element* control) {
    focus_.clear(); // the ring is for keyboard play; the pointer takes over
    interaction_.focused.reset();
    interaction_.pressed = answers(control) ? control->weak_from_this() : std::weak_ptr<engine::Element>{};
}

// A press counts only if the control under the release is the one armed by pointerDown and still
// answers. Releasing anywhere other than on a usable field also ends an open entry, handing it
// over before the control is pressed.
void WindowInput::pointerUp(engine::Engine& engine, engine::Element* control) {
    const auto pressed = interaction_.pressed.lock();
    interaction_.pressed.reset();
    const bool pressedHere = control && pressed.get() == control && answers(control);
    engine::InputField* field = pressedHere ? fieldOf(control) : nullptr;
    if (interaction_.editing && interaction_.editing != field) commit(engine, field == nullptr);
    if (field) beginEditing(engine, *field);
    if (pressedHere) engine.input().PressControl(*control);
}

void WindowInput::moveFocus(engine::Engine& engine, KeyboardFocus::Move move) {
    engine::Element* now = focus_.move(engine, move);
    interaction_.focused = now ? now->weak_from_this() : std::weak_ptr<engine::Element>{};
    if (engine::InputField* field = fieldOf(now)) beginEditing(engine, *field); // Tab onto a field: type at once
}

std::vector<std::string> WindowInput::helpLines(const engine::Engine& engine) const {
    std::vector<std::string> lines = {
        "KEYS",
        "Tab, Shift+Tab, arrows: move the focus",
        "Enter, Space: press the focused control",
        "Escape: back",
        "F11: full screen on and off",
        "F1 or ?: show or hide these keys",
    };
    for (const KeyBinding& b : bindings_) {
        if (KeyboardFocus::Reachable(engine, b.control)) lines.push_back(b.keyLabel + ": " + b.what);
    }
    return lines;
}

void WindowInput::key(const SDL_KeyboardEvent& event, engine::Engine& engine) {
    const SDL_Keycode k = event.keysym.sym;
    const bool shift = (event.keysym.mod & KMOD_SHIFT) != 0;
    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
        // Holding Escape must not close the field, then the help, and then go back in one go.
        if (event.repeat) return;
        if (interaction_.editing) { // the keyboard closes first; the entry is dropped
            if (engine.input().focusedInput() == interaction_.editing) engine.input().Focus(nullptr);
            stopEditing();
            return;
        }
        if (helpShown_) { // the help closes before the back key means anything
            helpShown_ = false;
            interaction_.help.clear();
            return;
        }
        engine.input().PressBack();
        return;
    }
    // While a field is open every remaining key stops in this block, so typing a bound letter does
    // not press its control. The characters themselves arrive as SDL_TEXTINPUT events.
    if (interaction_.editing) {
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
            edited_ = true; // Enter submits even an unchanged entry
            commit(engine, true);
        } else if (k == SDLK_TAB) {
            // Commit comes first because moveFocus may start editing the next field.
            commit(engine, true);
            moveFocus(engine, shift ? KeyboardFocus::Move::Previous : KeyboardFocus::Move::Next);
        } else if (k == SDLK_BACKSPACE) {
            dropLastCodePoint(interaction_.editText);
            edited_ = true;
        } else if (k == SDLK_v && (event.keysym.mod & KMOD_CTRL)) {
            // SDL allocates this copy, so it is released with SDL_free. Line breaks are left out:
            // "ab", a newline and "cd" paste as "abcd".
            if (char* clip = SDL_GetClipboardText()) {
                for (const char* c = clip; *c; ++c)
                    if (*c != '\n' && *c != '\r') interaction_.editText += *c;
                SDL_free(clip);
                edited_ = true;
            }
        }
        return;
    }
    // SDL reports the unshifted key, so on layouts where "?" is Shift+/ it arrives as a slash with
    // Shift held.
    if (k == SDLK_F1 || k == SDLK_QUESTION || (k == SDLK_SLASH && shift)) {
        if (event.repeat) return;
        helpShown_ = !helpShown_;
        interaction_.help = helpShown_ ? helpLines(engine) : std::vector<std::string>{};
        return;
    }
    switch (k) {
    case SDLK_TAB: moveFocus(engine, shift ? KeyboardFocus::Move::Previous : KeyboardFocus::Move::Next); return;
    case SDLK_LEFT: moveFocus(engine, KeyboardFocus::Move::Left); return;
    case SDLK_RIGHT: moveFocus(engine, KeyboardFocus::Move::Right); return;
    case SDLK_UP: moveFocus(engine, KeyboardFocus::Move::Up); return;
    case SDLK_DOWN: moveFocus(engine, KeyboardFocus::Move::Down); return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        if (event.repeat) return;
        if (engine::Element* focused = focus_.current(engine)) engine.input().PressControl(*focused);
        return;
    default: break;
    }
    // Shift is not in this list, so a bound letter also works as a capital, while Ctrl, Alt and
    // GUI combinations press nothing.
    if (event.repeat || (event.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return;
    for (const KeyBinding& b : bindings_) {
        if (b.key != k) continue;
        if (engine::Element* control = KeyboardFocus::Reachable(engine, b.control)) engine.input().PressControl(*control);
        // The first binding for a key settles it, even when its control cannot be reached now.
        return;
    }
}

void WindowInput::handle(const SDL_Event& event, engine::Engine& engine, const CanvasViewport& viewport, float pointScale) {
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        engine::Element* c = controlAt(engine, viewport, pointScale, event.motion.x, event.motion.y);
        interaction_.hovered = answers(c) ? c->weak_from_this() : std::weak_ptr<engine::Element>{};
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) pointerDown(engine, controlAt(engine, viewport, pointScale, event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) pointerUp(engine, controlAt(engine, viewport, pointScale, event.button.x, event.button.y));
        break;
    case SDL_MOUSEWHEEL: {
        // A notch a row, over a list that pages: the arrows' job for a mouse with a wheel.
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        const PixelPoint p = viewport.toCanvas(static_cast<float>(event.wheel.mouseX) * pointScale,
                                               static_cast<float>(event.wheel.mouseY) * pointScale);
        // SDL counts a turn away from the user as positive, so one such notch calls ScrollBy(-1);
        // a flipped wheel has its sign reversed beforehand.
        if (engine::ScrollList* list = HitTester::scrollListAt(engine, p.x, p.y); list && notches != 0) list->ScrollBy(-notches);
        break;
    }
    case SDL_WINDOWEVENT:
        // No motion event follows once the pointer is outside, so the last control would stay
        // hovered.
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) interaction_.hovered.reset();
        break;
    case SDL_KEYDOWN: key(event.key, engine); break;
    case SDL_TEXTINPUT:
        // Text that arrives with no field open is dropped.
        if (interaction_.editing) {
            interaction_.editText += event.text.text;
            edited_ = true;
        }
        break;
    default: break;
    }
}

void WindowInput::followModal(engine::Engine& engine) {
    engine::Element* layer = engine::Modal::Top(engine);
    const auto last = modal_.lock();
    // When the last layer was destroyed, its weak pointer and the top layer are both null and
    // compare equal; modalShown_ still tells that a modal was open and the focus has to be
    // restored.
    if (layer == last.get() && (layer || !modalShown_)) return;
    if (layer) {
        // Saved only for the first layer, so a second dialog opening over it does not replace the
        // focus to return to.
        if (!modalShown_) focusBeforeModal_ = focus_.focusedElement();
        modalShown_ = true;
        const auto* modal = layer->GetComponent<engine::Modal>();
        // A layer not placed yet has nothing reachable: try again after the next frame.
        if (focus_.focusOn(engine, modal ? modal->firstFocus : nullptr, layer)) {
            // Remembered only once the focus landed; until then the layers differ and the next
            // frame tries again.
            modal_ = layer->weak_from_this();
            if (engine::InputField* field = fieldOf(focus_.current(engine))) beginEditing(engine, *field);
        }
    } else {
        focus_.restore(focusBeforeModal_);
        focusBeforeModal_.reset();
        modal_.reset();
        modalShown_ = false;
    }
}

void WindowInput::afterFrame(engine::Engine& engine, double realSeconds) {
    // The focus may have moved inside the frame (a press on a field from elsewhere, a handler).
    engine::InputField* field = engine.input().focusedInput();
    // A field that is disabled or out of reach under a modal counts as no focus, which ends its
    // entry below without handing it over.
    if (field && !(fieldOf(&field->element()) && engine::Modal::Reaches(engine, field->element()))) field = nullptr;
    // Has to precede the comparison: the raw field pointer may outlive its element, and only the
    // weak pointer can tell.
    if (interaction_.editing && (editingElement_.expired() || editingElement_.lock()->destroyed())) stopEditing();
    if (field != interaction_.editing) {
        if (field) beginEditing(engine, *field);
        else stopEditing();
    }
    followModal(engine);
    // Shown for the first 0.55 of each second: visible at 12.3, hidden at 12.7.
    interaction_.caretShown = std::fmod(realSeconds, 1.0) < 0.55;
    // The ring follows the focus only while a press could reach it (a panel may have covered it).
    engine::Element* focused = focus_.current(engine);
    interaction_.focused = focused ? focused->weak_from_this() : std::weak_ptr<engine::Element>{};
    if (helpShown_) interaction_.help = helpLines(engine); // the screen may have changed under it
}

} // namespace sdl

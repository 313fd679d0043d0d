/*
 * Flattens the element tree into lists and answers from those lists alone. capture() makes one
 * recursive walk per root, and the order in which the walk appends entries is what
 * topMostControl() relies on to find the control drawn last. render() prints the same lists,
 * passing contents through escape() so that each entry stays on one line. The lists hold plain
 * pointers to elements and fields, so a capture must be used while those still exist.
 */
#include "frontends/console/ConsoleScreen.h"

#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Modal.h"
#include "platform/engine/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace console {
namespace {

// `layer`: the modal layer holding the screen (nullptr: none); controls outside it are covered.
void walk(const engine::Element& root, const engine::Element& at, const engine::Element* layer, ConsoleScreen& screen) {
    // Starting at the children means that components on the root itself are not listed.
    for (int i = 0; i < at.childCount(); ++i) {
        engine::Element& e = *at.child(i);
        if (!e.activeInHierarchy()) continue; // nothing below an inactive element shows
        std::string path;
        // One element may add several entries: a button that also has a captioned picture gives a
        // picture line and a control under the same path.
        for (std::size_t k = 0; k < e.componentCount(); ++k) {
            engine::Component* c = e.component(k);
            if (!c->isActiveAndEnabled()) continue;
            if (path.empty()) path = e.PathFrom(&root);
            if (auto* text = dynamic_cast<engine::Text*>(c)) {
                if (!text->text.empty()) screen.texts.push_back({path, text->text});
            } else if (auto* image = dynamic_cast<engine::Image*>(c)) {
                if (!image->caption.empty()) screen.texts.push_back({path, image->caption, "picture"});
            } else if (auto* button = dynamic_cast<engine::Button*>(c)) {
                // Only controls and input fields are held to the modal layer; texts and pictures
                // it covers are still listed.
                if (button->interactable && engine::Modal::Inside(e, layer)) screen.controls.push_back({path, &e});
            } else if (auto* field = dynamic_cast<engine::InputField*>(c)) {
                if (field->interactable && engine::Modal::Inside(e, layer)) screen.inputs.push_back(field);
            }
        }
        // Children come after their parent's own components, so a child counts as lying on top of
        // its parent.
        walk(root, e, layer, screen);
    }
}

} // namespace

ConsoleScreen ConsoleScreen::capture(const engine::Engine& engine) {
    ConsoleScreen screen;
    screen.scene = engine.activeSceneName();
    const engine::Element* layer = engine::Modal::Top(engine);
    for (engine::Element* root : engine.roots()) walk(*root, *root, layer, screen);
    return screen;
}

// The result points into `controls` and is valid only while this object lives and that list is
// unchanged.
const ConsoleScreen::Control* ConsoleScreen::topMostControl(std::string_view name) const {
    // A whole path, or its last names: "Deal", "ControlButtons/Deal". The letter case counts
    // only when it tells two controls apart: "PLAY" presses "play" unless a "PLAY" is there.
    auto sameLetters = [](std::string_view a, std::string_view b, bool anyCase) {
        return anyCase ? std::equal(a.begin(), a.end(), b.begin(), b.end(),
                                    [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); })
                       : a == b;
    };
    auto matches = [&](std::string_view path, bool anyCase) {
        // "Deal" against "ControlButtons/Deal": the last 4 of 19 characters match and path[14] is
        // '/', so it is accepted. "ReDeal" has 'e' before the match and is refused.
        if (path.size() < name.size() || !sameLetters(path.substr(path.size() - name.size()), name, anyCase)) return false;
        return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
    };
    // The exact pass covers every control before letter case is ignored, so an exact match lower
    // down beats a looser one on top.
    for (bool anyCase : {false, true})
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) // last drawn is on top
            if (matches(it->path, anyCase)) return &*it;
    return nullptr;
}

std::string ConsoleScreen::render() const {
    std::string out = "scene " + scene + "\n";
    for (auto& t : texts) out += std::string(t.kind) + " " + t.path + " \"" + escape(t.content) + "\"\n";
    for (auto& c : controls) out += "control " + c.path + "\n";
    return out;
}

std::string ConsoleScreen::escape(std::string_view content) {
    std::string out;
    out.reserve(content.size());
    for (char ch : content) {
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Without the cast, bytes of UTF-8 text would be negative where char is signed and
            // would be escaped as control characters.
            if (static_cast<unsigned char>(ch) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(ch)));
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    return out;
}

} // namespace console

#include "platform/engine/InputField.h"

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"

namespace engine {
namespace {

// The first `limit` UTF-8 code points of text.
std::string limited(std::string text, int limit) {
    if (limit <= 0) return text;
    int points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the first byte of a code point is counted. With limit 2, "aéb" has its bytes at 0,
        // 1-2 and 3; the count is 2 on reaching byte 3, so the cut there keeps "aé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue; // continuation byte
        if (points == limit) {
            text.resize(i);
            break;
        }
        ++points;
    }
    return text;
}

} // namespace

void InputField::SetText(std::string value) {
    value = limited(std::move(value), characterLimit);
    // Compared after the cut, so typing past a full field raises no onValueChanged.
    if (value == text) return;
    text = std::move(value);
    refreshLabels();
    onValueChanged.Invoke(text);
}

void InputField::Submit(std::string value) {
    SetText(std::move(value));
    onEndEdit.Invoke(text);
}

bool InputField::isFocused() const {
    return Engine::hasInstance() && Engine::instance().input().focusedInput() == this;
}

void InputField::ActivateInputField() {
    if (Engine::hasInstance()) Engine::instance().input().Focus(this);
}

void InputField::DeactivateInputField() {
    // Only the holder clears the focus, or destroying one field would take it from another.
    if (isFocused()) Engine::instance().input().Focus(nullptr);
}

std::string InputField::Shown(const std::string& value) const {
    if (!hideText) return value;
    std::size_t points = 0;
    for (char c : value)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++points;
    return std::string(points, '*');
}

void InputField::refreshLabels() {
    if (textComponent) {
        std::string shown = Shown(text);
        if (textComponent->text != shown) textComponent->text = std::move(shown);
    }
    if (placeholderComponent) {
        const std::string& shown = text.empty() ? placeholder : std::string();
        if (placeholderComponent->text != shown) placeholderComponent->text = shown;
    }
}

} // namespace engine

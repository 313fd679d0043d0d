#pragma once
// A one-line text entry. A front end types into the focused field through Input; the field
// keeps its text label (and its placeholder label, shown while the text is empty) in step.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <string>

namespace engine {

class Text;

class InputField : public Component {
public:
    std::string text;                         // what the player entered
    std::string placeholder;                  // shown while text is empty
    int characterLimit = 0;                   // 0: no limit (counted in UTF-8 code points)
    bool interactable = true;
    bool hideText = false;                    // a password: shown as one '*' a character
    Text* textComponent = nullptr;            // label that shows text (set by the scene)
    Text* placeholderComponent = nullptr;     // label that shows placeholder
    Event<const std::string&> onValueChanged; // after every change of text by typing or setText
    Event<const std::string&> onEndEdit;      // when an entry is submitted

    void SetText(std::string value);          // set text (limited), notify onValueChanged if it changed
    void Submit(std::string value);           // a whole entry: setText, then onEndEdit
    bool isFocused() const;
    void ActivateInputField();                // take the focus
    void DeactivateInputField();              // give it up

    // What the labels show of `value`: itself, or a '*' for each of its characters.
    std::string Shown(const std::string& value) const;

    void Awake() override { refreshLabels(); }
    void Update() override { refreshLabels(); }
    void OnDestroy() override { DeactivateInputField(); }

private:
    void refreshLabels();
};

} // namespace engine

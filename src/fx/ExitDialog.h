#pragma once
// The behaviour of a dialog: it sits on top of the first canvas and routes the player's "yes"
// or "no" to the caller's callbacks, then removes itself. Children in order: 0 the message,
// 1 and 2 the two answers, 3 the single answer of the one-answer form.
//
// A dialog holds the screen while it is up (a modal layer): nothing below it takes a press, the
// back key answers "no" (or closes a notice without its callback, as its time running out
// would), and the keyboard's focus starts on "no", or on the single answer of a notice.
#include "platform/engine/Modal.h"

#include <functional>
#include <string_view>

class ExitDialog : public engine::Modal {
public:
    std::function<void()> onYesClicked; // may be empty
    std::function<void()> onNoClicked;  // may be empty

    // Puts a dialog on top of the first canvas, centred. Whoever shows one does it at once, so
    // the dialog is drawn and pressable in the very frame it appears; Start places a dialog
    // made some other way.
    static void PlaceOnCanvas(engine::Element& dialog);

    void Awake() override;
    void Start() override;

    void SetCallbacks(std::function<void()> onYes);                               // one answer: the single control says "yes"
    void SetCallbacks(std::function<void()> onYes, std::function<void()> onNo);   // two answers, as the template lays them out
    void OnButtonClick(std::string_view btn);                                     // "yes" or "no"; anything else is ignored
    bool isQuestion() const { return twoAnswers_; }                               // the two-answer form
    bool answered() const { return answered_; }                                   // an answer was given; it is on its way out

private:
    void OnBack();

    bool twoAnswers_ = true;
    bool answered_ = false;
};

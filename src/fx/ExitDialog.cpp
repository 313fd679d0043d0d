/*
 * Runs a dialog that holds one or two callbacks and removes itself once answered. The SetCallbacks
 * overload used decides the first focus and what the back key means: with two answers it counts as
 * "no", with one it closes the dialog without running the callback. The answered_ flag lets only
 * the first answer through.
 */
#include "fx/ExitDialog.h"

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "fx/GeneralFX.h"

#include <utility>

void ExitDialog::PlaceOnCanvas(engine::Element& dialog) {
    engine::Element* canvas = engine::Engine::instance().FindWithTag("Canvas");
    if (!canvas) return;
    if (dialog.parent() != canvas) dialog.SetParent(canvas, false);
    dialog.localPosition = {0, 0, 0};
    dialog.SetAsLastSibling();
}

void ExitDialog::Awake() {
    onBack = [this] { OnBack(); };
    firstFocus = element().child(2); // the template's layout is the two-answer one
}

void ExitDialog::Start() {
    engine::Element* canvas = engine().FindWithTag("Canvas");
    // A dialog already on the canvas keeps its position and its place among the siblings.
    if (canvas && element().parent() != canvas) PlaceOnCanvas(element());
}

void ExitDialog::SetCallbacks(std::function<void()> onYes) {
    onYesClicked = std::move(onYes);
    onNoClicked = nullptr;
    twoAnswers_ = false;
    firstFocus = element().child(3);
    engine::Element* yes = element().child(1);
    if (yes) yes->SetActive(false);
    if (engine::Element* no = element().child(2)) no->SetActive(false);
    if (engine::Element* single = element().child(3)) {
        single->SetActive(true);
        // The lone button sits at x 0, level with the hidden "yes", or at its own height when
        // there is none.
        single->localPosition = {0, yes ? yes->localPosition.y : single->localPosition.y, 0};
    }
}

void ExitDialog::SetCallbacks(std::function<void()> onYes, std::function<void()> onNo) {
    onYesClicked = std::move(onYes);
    onNoClicked = std::move(onNo);
    twoAnswers_ = true;
    firstFocus = element().child(2);
}

void ExitDialog::OnBack() {
    if (answered_) return;
    if (twoAnswers_) {
        OnButtonClick("no");
        return;
    }
    answered_ = true;
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
    engine().Destroy(element());
}

void ExitDialog::OnButtonClick(std::string_view btn) {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
    if (answered_) return; // a second click before the removal at the end of the frame
    // The callback may load a scene or open another dialog; this one goes either way.
    if (btn == "no") {
        answered_ = true;
        // Runs a copy, so the callback may replace the stored one while it executes.
        if (auto callback = onNoClicked) callback();
    } else if (btn == "yes") {
        answered_ = true;
        if (auto callback = onYesClicked) callback();
    } else {
        // An unknown button name leaves the dialog open and still unanswered.
        return;
    }
    engine().Destroy(element());
}

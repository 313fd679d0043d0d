/*
 * Places a dialog over the canvas, holds the caller's answers as callbacks and destroys the dialog
 * once an answer is given. SetCallbacks also chooses the layout in its one-answer form.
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

// A dialog already on the canvas is left alone, keeping its position and its order among the
// siblings.
void ExitDialog::Start() {
    engine::Element* canvas = engine().FindWithTag("Canvas");
    if (canvas && element().parent() != canvas) PlaceOnCanvas(element());
}

void ExitDialog::SetCallbacks(std::function<void()> onYes) {
    onYesClicked = std::move(onYes);
    onNoClicked = nullptr;
    engine::Element* yes = element().child(1);
    if (yes) yes->SetActive(false);
    if (engine::Element* no = element().child(2)) no->SetActive(false);
    if (engine::Element* single = element().child(3)) {
        single->SetActive(true);
        // The single answer is centred at the height of the hidden "yes", or keeps its own height
        // if there is none.
        single->localPosition = {0, yes ? yes->localPosition.y : single->localPosition.y, 0};
    }
}

void ExitDialog::SetCallbacks(std::function<void()> onYes, std::function<void()> onNo) {
    onYesClicked = std::move(onYes);
    onNoClicked = std::move(onNo);
}

void ExitDialog::OnButtonClick(std::string_view btn) {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
    // The callback may load a scene or open another dialog; this one goes either way.
    if (btn == "no") {
        // Called through a copy, so the running function survives if it replaces the callbacks or
        // the dialog goes away.
        if (auto callback = onNoClicked) callback();
    } else if (btn == "yes") {
        if (auto callback = onYesClicked) callback();
    } else {
        return;
    }
    engine().Destroy(element());
}

/*
 * Polls the settings store every frame and turns its state into dialogs. The members of one scene
 * stop a notice from reopening each frame, while the class-wide marks record an answer only from
 * the dialog's callback, so a notice that timed out counts as unanswered.
 */
#include "fx/SaveNotice.h"

#include "fx/GeneralFX.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Engine.h"

std::string SaveNotice::SetAsideText(const std::string& copy, int kept, bool otherLayout) {
    std::string text = (otherLayout ? OtherLayoutMessage : SetAsideMessage) + copy + ".";
    if (kept == 1) text += " 1 saved value in it still read and was kept.";
    else if (kept > 1) text += " " + std::to_string(kept) + " saved values in it still read and were kept.";
    else text += " Nothing in it could be read.";
    return text;
}

void SaveNotice::Update(GeneralFX& fx) {
    auto& store = platform::StoredSettings::instance();
    if (const std::string copy = store.setAsideFileName();
        !copy.empty() && copy != setAsideAnswered && copy != setAsideShown_) {
        setAsideShown_ = copy;
        fx.ShowDialog(SetAsideText(copy, store.keptFromSetAside(), store.setAsideForItsLayout()), true,
                      [copy] { setAsideAnswered = copy; });
    }

    if (!store.savesFailing()) {
        // Clearing both marks lets a later failure be announced again, even in the same scene.
        failureAnswered = false;
        failureShown_ = false;
        return;
    }
    const double now = fx.engine().realtimeSinceStartup();
    if (!failureShown_ && !failureAnswered) {
        failureShown_ = true;
        fx.ShowDialog(CannotSaveMessage, true, [] { failureAnswered = true; });
        nextRetry_ = now + RetrySeconds;
    }
    // A notice shown at 100 s puts the first try at 105 s. If the failure was answered in an
    // earlier scene, nextRetry_ is still 0 and the try comes at once.
    if (now >= nextRetry_) {
        nextRetry_ = now + RetrySeconds;
        store.Save(); // whatever is pending; an empty try tells whether writing works again
    }
}

/*
 * Compares both elements every frame and calls SetActive just when the state must change.
 */
#include "shell/ShownWhileHidden.h"

#include "platform/engine/Element.h"

void ShownWhileHidden::Update() {
    if (!other || !shown) return;
    const bool show = !other->activeSelf();
    if (shown->activeSelf() != show) shown->SetActive(show);
}

#include "fx/HomeScenePanel.h"

#include "platform/engine/Element.h"

void HomeScenePanel::Display() {
    isActive = true;
    if (Panel) Panel->SetActive(true);
    element().SetAsLastSibling(); // over the panels opened before it
}

void HomeScenePanel::Hide() {
    isActive = false;
    if (Panel) Panel->SetActive(false);
}

/*
 * Clicks first when GeneralFX exists, then hides the panel on "back".
 */
#include "shell/HomeSceneRules.h"

#include "fx/GeneralFX.h"

void HomeSceneRules::OnUIButtonClick(std::string_view btnName) {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
    if (btnName == "back") Hide();
}

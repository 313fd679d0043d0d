#include "shell/BonusHome.h"

#include "fx/GeneralFX.h"

void BonusHome::Toast(const std::string& message, float seconds, engine::Element* fallbackParent) {
    if (auto* fx = GeneralFX::instance) fx->ShowToast(message, seconds, fallbackParent);
}

void BonusHome::Refresh() {}

void BonusHome::BonusTaken() {}

engine::Element* BonusHome::Balance() { return nullptr; }

engine::Element* BonusHome::MysteryControl() { return nullptr; }

/*
 * Passes the outcome of a bonus on to the home screen and the toast display. Each call looks the
 * home screen up again and keeps nothing between calls, so a screen replaced by a scene load is
 * not held here.
 */
#include "shell/BonusHome.h"

#include "fx/GeneralFX.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Text.h"
#include "shell/HomeSceneUIHandler.h"

void BonusHome::Toast(const std::string& message, float seconds, engine::Element* fallbackParent) {
    auto* home = HomeSceneUIHandler::Instance.get();
    // The caller's fallback is used when there is no home screen or it has no toast panel; without
    // GeneralFX the message is dropped.
    if (auto* fx = GeneralFX::instance.get()) fx->ShowToast(message, seconds, home && home->ToastPanel ? home->ToastPanel : fallbackParent);
}

void BonusHome::Refresh() {
    auto* home = HomeSceneUIHandler::Instance.get();
    if (!home) return;
    home->updateUI();
    // A second press in the same visit must find the paid bonus's control not offered.
    home->CheckAndSetMysteryGift();
    home->CheckSpinWheelTimeAndSet();
}

void BonusHome::BonusTaken() {
    auto* home = HomeSceneUIHandler::Instance.get();
    if (!home) return;
    home->setBonusSprite = false;
    home->SetBonusSprite();
}

engine::Element* BonusHome::Balance() {
    auto* home = HomeSceneUIHandler::Instance.get();
    return home && home->PlayerBalance ? &home->PlayerBalance->element() : nullptr;
}

engine::Element* BonusHome::MysteryControl() {
    auto* home = HomeSceneUIHandler::Instance.get();
    return home && home->MystryGiftButton ? &home->MystryGiftButton->element() : nullptr;
}

/*
 * Handles the pop-up's buttons: each plays a click, then changes the symbols' pictures or removes
 * the pop-up, with the store page opened or the refusal saved where that applies.
 */
#include "shell/RatingPop.h"

#include "fx/GeneralFX.h"
#include "platform/OpenUrl.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "profile/LocalPlayer.h"

namespace {

void click() {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
}

} // namespace

void RatingPop::Start() {
    if (rateButton) rateButton->SetActive(!storePageAddress.empty());
}

void RatingPop::onEmojiClick(int EmojiIndex) {
    click();
    for (std::size_t i = 0; i < emojiObject.size(); ++i) {
        // The index is compared as a signed int, so -1 unlights every symbol. Index 2 of five
        // lights 0, 1 and 2 and leaves 3 and 4 unlit. A symbol with no matching picture keeps its
        // current one.
        const auto& pictures = static_cast<int>(i) > EmojiIndex ? emojiSpriteoff : emojiSpriteset;
        if (emojiObject[i] && i < pictures.size()) emojiObject[i]->sprite = pictures[i];
    }
}

void RatingPop::onYesClick() {
    click();
    element().SetActive(false);
    engine().Destroy(element(), RemoveAfterYesSeconds);
    if (!storePageAddress.empty()) platform::OpenUrl::instance().Open(storePageAddress);
}

void RatingPop::onNoClick() {
    click();
    engine().Destroy(element());
}

void RatingPop::onDontAskAgain() {
    click();
    LocalPlayer::WillNotRateApp = true;
    platform::StoredSettings::instance().Save();
    engine().Destroy(element());
}

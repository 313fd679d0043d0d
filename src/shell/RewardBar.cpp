/*
 * Fills one row from the values the panel passes in and wires its claim button back to that panel.
 * The row decides nothing about progress itself: barStatus picks the pictures, and a click reports
 * the milestone's index and amount.
 */
#include "shell/RewardBar.h"

#include "fx/GeneralFX.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "profile/StoredText.h"
#include "shell/HomeSceneRewards.h"

void RewardBar::SetRewardTask(const std::string& Name, const std::string& Amount, const std::string& Progress, float Fillamount,
                              int barStatus, int Index) {
    RewardIndex = Index;
    if (TaskName) TaskName->text = Name;
    if (RewardAmount) RewardAmount->text = "$" + Amount;
    if (ProgressText) {
        ProgressText->text = Progress;
        if (Progress.size() > 12) ProgressText->fontSize = 18; // "needs a shared server" in two lines of its column
    }
    if (Progressfill) Progressfill->fillAmount = Fillamount;
    // "nobar" is a marker, not text to read: it hides the progress text and the fill's parent, so
    // the track disappears along with the fill.
    if (Progress == "nobar") {
        if (ProgressText) ProgressText->element().SetActive(false);
        if (Progressfill && Progressfill->element().parent()) Progressfill->element().parent()->SetActive(false);
    }
    if (barStatus == 2) {
        if (barBg) barBg->sprite = barBgSprite[1];
        if (CollectBtn) CollectBtn->sprite = CollectBtnSprite[2];
        if (RewardAmount) RewardAmount->text = "Claimed";
    } else {
        if (barBg) barBg->sprite = barBgSprite[0];
        if (CollectBtn) CollectBtn->sprite = CollectBtnSprite[barStatus == 1 ? 1 : 0];
    }
    if (CollectButton) {
        const std::int64_t amount = StoredText::ParseInt64(Amount).value_or(0);
        // Old listeners go first, so a row that is filled again reports a click once and with its
        // latest values.
        CollectButton->onClick.RemoveAllListeners();
        // Index and amount are copied because the arguments are gone by the time of a click, while
        // panel is read at the click and may be set after this call. An amount that does not parse
        // is reported as 0.
        CollectButton->onClick.AddListener([this, Index, amount] {
            if (panel) panel->onRewardsCollectClick(Index, amount);
        });
    }
}

void RewardBar::PlaySound() {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
}

/*
 * Runs the slot bonus from opening to pay-out. Display fills the reel with random amounts and
 * allows a roll; the "bouns" button starts BounsPlayProcess, which plays the machine's pictures,
 * scrolls the reel, redraws its first entries, lands it and pays what the win line shows. The
 * amount lives only in the entry's text until it is read back from there. canRoll limits an
 * opening to one roll, while rolling_ blocks reopening until the routine has finished.
 */
#include "shell/HomeSceneBouns.h"

#include "cards/CSharpExtensions.h"
#include "cards/Random.h"
#include "fx/GeneralFX.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "profile/BonusPayout.h"
#include "profile/BonusTables.h"
#include "profile/LocalPlayer.h"
#include "profile/StoredText.h"
#include "shell/BonusHome.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Each call is a new random draw, so the text returned is the only record of that amount.
std::string entryText(const BonusTables::SlotRow& row) {
    return "$" + std::to_string(BonusTables::DrawSlotAmount(row, Custom::Random::instance()));
}

} // namespace

void HomeSceneBouns::Display() {
    // Opening again while the reel runs would hand out a second roll.
    if (rolling_) return;
    isActive = true;
    canRoll = true;
    if (Panel) Panel->SetActive(true);
    element().SetAsLastSibling();
    if (SlotImage && !frames.empty()) SlotImage->sprite = frames[0];
    if (SlotImage) SlotImage->caption.clear();
    if (BalanceText) BalanceText->text = "$" + Custom::CSharpExtensions::ToMBT(LocalPlayer::balance);
    fillStrip();
}

// Leaves rolling_ alone, so closing the panel during a roll does not let Display refill the reel
// under it.
void HomeSceneBouns::Hide() {
    isActive = false;
    if (Panel) Panel->SetActive(false);
}

void HomeSceneBouns::OnUIButtonClick(std::string_view btnName) {
    if (auto* fx = GeneralFX::instance) fx->PlayClip("buttonclick");
    if (btnName == "bouns") {
        if (!canRoll) return;
        canRoll = false;
        rolling_ = true;
        StartCoroutine(BounsPlayProcess());
        BonusPayout::CountSlotRoll();
    } else if (btnName == "back") {
        Hide(); // a roll under way still pays: it runs on this component, not on the panel
    }
}

void HomeSceneBouns::fillStrip() {
    if (!contentPage || contentPage->childCount() == 0) return;
    // Removes from the end and stops at one child, which keeps the template at index 0. Detaching
    // an entry is what lowers childCount and lets the loop end.
    while (contentPage->childCount() > 1) {
        auto old = contentPage->childPtr(contentPage->childCount() - 1);
        old->SetParent(nullptr);
        engine().Destroy(old);
    }
    const engine::Element& templ = *contentPage->child(0);
    const auto* templText = templ.GetComponent<engine::Text>();
    const auto& row = BonusTables::SlotBonusRow(BonusTables::CurrentRange());
    // The template stays on the reel as child 0, so these copies become children 1 to 100.
    for (int i = 0; i < StripEntries; ++i) {
        auto entry = engine::Element::Create(templ.name, contentPage);
        entry->size = templ.size;
        auto& text = entry->AddComponent<engine::Text>();
        if (templText) {
            text.fontSize = templText->fontSize;
            text.color = templText->color;
            text.alignment = templText->alignment;
            text.bold = templText->bold;
            text.wrap = templText->wrap;
        }
        text.text = entryText(row);
    }
    contentPage->localPosition = {0, 0, 0};
    placeEntries();
    showWindowOnly();
}

// With a spacing of 100, child 0 stands at 200, child 1 at 100, child 2 at 0 and child 3 at -100.
void HomeSceneBouns::placeEntries() {
    // Child 2 sits on the win line with the reel at its start; later children follow below.
    for (int i = 0; i < contentPage->childCount(); ++i)
        contentPage->child(i)->localPosition = {0, static_cast<float>(WinEntry - i) * entryHeight, 0};
}

void HomeSceneBouns::showWindowOnly() {
    if (!contentPage) return;
    // The win line is the scene height of the reel's parent, so it stays put while the reel moves.
    const float line = contentPage->parent() ? contentPage->parent()->position().y : 0;
    for (int i = 0; i < contentPage->childCount(); ++i) {
        engine::Element& entry = *contentPage->child(i);
        // At a spacing of 100 the limit is 102: neighbours resting at 100 above and below stay
        // visible despite rounding, and those at 200 are hidden.
        entry.SetActive(std::abs(entry.position().y - line) <= entryHeight * 1.02f);
    }
}

// Undoes entryText: "$1500" gives 1500. Text that does not parse as a number counts as 0.
std::int64_t HomeSceneBouns::amountOf(const engine::Text& entry) {
    std::string_view digits = entry.text;
    if (!digits.empty() && digits.front() == '$') digits.remove_prefix(1);
    return StoredText::ParseInt64(digits).value_or(0);
}

engine::Routine HomeSceneBouns::BounsPlayProcess() {
    canRoll = false;
    rolling_ = true;
    // The row is chosen once, so the amounts drawn at the end keep to the range the player had
    // when the roll began.
    const auto& row = BonusTables::SlotBonusRow(BonusTables::CurrentRange());
    for (const auto& frame : frames) {
        if (SlotImage) SlotImage->sprite = frame;
        co_await engine::WaitForSeconds{FrameSeconds};
    }
    if (auto* fx = GeneralFX::instance) fx->PlayClip("bonus");
    // The step follows the frame time, so the speed does not depend on the frame rate: a climb of
    // 4100 units at 1400 per second takes about 2.9 s.
    while (contentPage && contentPage->position().y < StripStopHeight) {
        contentPage->localPosition.y += StripSpeed * engine().deltaTime();
        showWindowOnly();
        co_await engine::NextFrame{};
    }
    if (auto* fx = GeneralFX::instance) fx->StopClip("bonus");

    std::int64_t amount = 0;
    if (contentPage) {
        // The paying amount is drawn here; the one that stood on the win line at opening is
        // overwritten. This must come before the win entry is read, so that the text shown and the
        // sum paid agree.
        for (int i = 0; i < 8 && i < contentPage->childCount(); ++i)
            if (auto* text = contentPage->child(i)->GetComponent<engine::Text>()) text->text = entryText(row);
        if (auto* win = contentPage->child(WinEntry)) amount = amountOf(*win->GetComponent<engine::Text>());
        // The reel glides its last entry onto the win line and rests at its start.
        const float from = -entryHeight;
        // A cubic ease-out: with a spacing of 100 the reel starts at -100, is at -12.5 halfway
        // through the time and slows towards 0. A landingSeconds of 0 skips the loop, and with it
        // the division.
        for (float t = 0; t < landingSeconds; t += engine().deltaTime()) {
            const float u = 1 - t / landingSeconds;
            contentPage->localPosition = {0, from * u * u * u, 0};
            showWindowOnly();
            co_await engine::NextFrame{};
        }
        // The loop ends before u reaches 0, so the exact rest position is set here.
        contentPage->localPosition = {0, 0, 0};
        showWindowOnly();
    }
    lastAmount_ = amount;
    // Three amounts show in the reel's window; only the picture's win line tells which one pays.
    if (SlotImage) SlotImage->caption = "win line: $" + std::to_string(amount);
    // Paid before the balance text and the home screen are refreshed, since the text below reads
    // LocalPlayer::balance.
    BonusPayout::PaySlotBonus(amount);
    BonusHome::BonusTaken();
    if (BalanceText) BalanceText->text = "$" + Custom::CSharpExtensions::ToMBT(LocalPlayer::balance);
    const std::string won = "You won $" + std::to_string(amount);
    if (ToastPanel && GeneralFX::instance) GeneralFX::instance->ShowToast(won, ToastSeconds, ToastPanel);
    else BonusHome::Toast(won, ToastSeconds, ToastPanel);
    BonusHome::Refresh();
    engine::Log::Info("slot bonus paid " + std::to_string(amount));
    // rolling_ stays true through this wait, so the panel cannot be reopened and then closed by
    // this routine's own Hide.
    co_await engine::WaitForSecondsRealtime{CloseAfterSeconds};
    rolling_ = false;
    Hide();
}

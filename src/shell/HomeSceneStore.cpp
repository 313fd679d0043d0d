/*
 * Carries a chip pack from the player's press to the credited balance. A press only opens a
 * question; a yes hands the pack to the purchase service, and the chips arrive through the
 * callback that Awake installs, which credits, saves and redraws. Free packs take the same road,
 * with a check and a booking in FreePacks before the service is called. PacksAreFree is asked
 * afresh at each step rather than stored. LocalPlayer::balance is the real balance, and the
 * store's own field is a copy.
 */
#include "shell/HomeSceneStore.h"

#include "cards/CSharpExtensions.h"
#include "fx/GeneralFX.h"
#include "platform/PurchaseService.h"
#include "platform/engine/Element.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "profile/ChipCredit.h"
#include "profile/FreePacks.h"
#include "profile/LocalPlayer.h"
#include "profile/PlayerTimeStamps.h"
#include "profile/TimedBonus.h"
#include "shell/HomeSceneUIHandler.h"

#include <charconv>
#include <memory>
#include <limits>

namespace {

void click() {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
}

// A chip count: decimal digits only, at least one.
bool readChips(const std::string& text, std::int64_t& chips) {
    // from_chars alone would accept a leading minus, so "-500" is turned away here, before it
    // could lower the balance.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // A number too large for 64 bits, such as twenty nines, sets ec and is refused instead of
    // wrapping.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), chips);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

void HomeSceneStore::Awake() {
    auto& service = platform::PurchaseService::instance();
    // Both callbacks hold a bare this, so they must not outlive the store; OnDestroy clears them.
    service.onPurchaseComplete = [this](const std::string& chips) { OnAIPComplete(chips); };
    service.onPurchaseFailed = [this] { OnAipFail(); };
}

void HomeSceneStore::OnDestroy() {
    auto& service = platform::PurchaseService::instance();
    service.onPurchaseComplete = nullptr;
    service.onPurchaseFailed = nullptr;
}

bool HomeSceneStore::PacksAreFree() { return !platform::PurchaseService::instance().TakesPayment(); }

void HomeSceneStore::ShowPackCaptions() {
    const bool free = PacksAreFree();
    const auto now = PlayerTimeStamps::Now();
    // Captions and packs pair up by index, and the shorter list ends the loop, so a scene with
    // fewer captions than packs is no error.
    for (std::size_t i = 0; i < packs.size() && i < packCaptions.size(); ++i) {
        if (!packCaptions[i]) continue;
        const ChipPack& pack = packs[i];
        if (!free) packCaptions[i]->text = pack.price;
        else if (FreePacks::IsFree(pack.productId, now)) packCaptions[i]->text = Free;
        else packCaptions[i]->text = "BACK " + TimedBonus::WhenBackText(FreePacks::BackAt(pack.productId), now);
        packCaptions[i]->fontSize = packCaptions[i]->text.size() > 10 ? 20 : 30; // "BACK TOMORROW 10:00" on one line
    }
}

void HomeSceneStore::Display() {
    HomeScenePanel::Display();
    if (Restorebtn) Restorebtn->SetActive(false);
    ShowPackCaptions();
    if (balanceAmount) balanceAmount->text = "$" + Custom::CSharpExtensions::ToMBT(LocalPlayer::balance);
}

void HomeSceneStore::Hide() {
    isActive = false;
    if (Panel) Panel->SetActive(false);
}

void HomeSceneStore::OnUIButtonClick(std::string_view btnName) {
    click();
    if (btnName == "back") Hide();
}

void HomeSceneStore::OnPackClick(int index) {
    click();
    // The negative test comes first because the cast would turn -1 into a huge index. Without
    // GeneralFX no question can be asked, so nothing is bought.
    if (index < 0 || static_cast<std::size_t>(index) >= packs.size() || !GeneralFX::instance) return;
    // A copy, so that the dialog's lambdas keep their own pack after this method has returned.
    const ChipPack pack = packs[static_cast<std::size_t>(index)];
    const std::string chips = Custom::CSharpExtensions::ToKMB(pack.chips);
    if (!PacksAreFree()) {
        GeneralFX::instance->ShowDialog("Buy " + chips + " chips for " + pack.price + "?", false, [pack] {
            platform::PurchaseService::instance().BuyProduct(pack.productId, std::to_string(pack.chips));
        }, [] {});
        return;
    }
    const auto now = PlayerTimeStamps::Now();
    if (!FreePacks::IsFree(pack.productId, now)) {
        GeneralFX::instance->ShowToast("This pack is free again " + TimedBonus::WhenBackText(FreePacks::BackAt(pack.productId), now), 2, Panel);
        return;
    }
    GeneralFX::instance->ShowDialog("Take " + chips + " chips for free?", false,
                                    [this, alive = std::weak_ptr<engine::Element>(element().shared()), pack] {
        // Asked again: a second dialog answered after the first must not take the pack twice.
        const auto at = PlayerTimeStamps::Now();
        if (!FreePacks::IsFree(pack.productId, at)) return;
        // Taken before it is granted and stored at once: a crash in between loses the pack for
        // the day rather than paying it twice.
        FreePacks::Take(pack.productId, at);
        LocalPlayer::SaveLocalPlayer();
        // Only the redraw needs the store; if it is gone by now, the pack is still taken and
        // handed to the service.
        if (auto self = alive.lock(); self && !self->destroyed()) ShowPackCaptions();
        platform::PurchaseService::instance().BuyProduct(pack.productId, std::to_string(pack.chips));
    }, [] {});
}

void HomeSceneStore::OnAIPComplete(const std::string& value) {
    click();
    std::int64_t chips = 0;
    if (!readChips(value, chips)) {
        engine::Log::Error("purchase reported \"" + value + "\", which is no chip count; nothing credited");
        return;
    }
    LocalPlayer::balance = ChipCredit::Add(LocalPlayer::balance, chips);
    balance = LocalPlayer::balance;
    LocalPlayer::SaveLocalPlayer(); // in the frame that shows it: a kill after the toast keeps the chips
    if (balanceAmount) balanceAmount->text = "$" + Custom::CSharpExtensions::ToMBT(balance);
    if (HomeSceneUIHandler::Instance) HomeSceneUIHandler::Instance->updateUI();
    std::string message = PacksAreFree() ? TakenToast : PurchasedToast;
    // Both templates hold {0}, which this line relies on: without it find returns npos and replace
    // throws. A value of "5000" gives "You've taken 5000 free chips!".
    message.replace(message.find("{0}"), 3, value);
    if (GeneralFX::instance) GeneralFX::instance->ShowToast(message, 3, Panel);
}

void HomeSceneStore::OnAipFail() {}

#include "shell/HomeSceneStore.h"

#include "cards/CSharpExtensions.h"
#include "fx/GeneralFX.h"
#include "platform/PurchaseService.h"
#include "platform/engine/Element.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "profile/LocalPlayer.h"
#include "shell/HomeSceneUIHandler.h"

#include <charconv>
#include <limits>

namespace {

void click() {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip("buttonclick");
}

// A chip count: decimal digits only, at least one.
bool readChips(const std::string& text, std::int64_t& chips) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), chips);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

void HomeSceneStore::Awake() {
    auto& service = platform::PurchaseService::instance();
    service.onPurchaseComplete = [this](const std::string& chips) { OnAIPComplete(chips); };
    service.onPurchaseFailed = [this] { OnAipFail(); };
}

void HomeSceneStore::OnDestroy() {
    auto& service = platform::PurchaseService::instance();
    service.onPurchaseComplete = nullptr;
    service.onPurchaseFailed = nullptr;
}

void HomeSceneStore::Display() {
    HomeScenePanel::Display();
    if (Restorebtn) Restorebtn->SetActive(false);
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
    if (index < 0 || static_cast<std::size_t>(index) >= packs.size() || !GeneralFX::instance) return;
    const ChipPack pack = packs[static_cast<std::size_t>(index)];
    const std::string question = "Buy " + Custom::CSharpExtensions::ToKMB(pack.chips) + " chips for " + pack.price + "?";
    GeneralFX::instance->ShowDialog(question, false, [pack] {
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
    const std::int64_t before = LocalPlayer::balance;
    const std::int64_t room = std::numeric_limits<std::int64_t>::max() - before;
    LocalPlayer::balance = chips > room ? std::numeric_limits<std::int64_t>::max() : before + chips;
    balance = LocalPlayer::balance;
    LocalPlayer::SaveLocalPlayer(); // in the frame that shows it: a kill after the toast keeps the chips
    if (balanceAmount) balanceAmount->text = "$" + Custom::CSharpExtensions::ToMBT(balance);
    if (HomeSceneUIHandler::Instance) HomeSceneUIHandler::Instance->updateUI();
    std::string message = PurchasedToast;
    message.replace(message.find("{0}"), 3, value);
    if (GeneralFX::instance) GeneralFX::instance->ShowToast(message, 3, Panel);
}

void HomeSceneStore::OnAipFail() {}

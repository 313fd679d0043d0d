#pragma once
// The device's in-app purchase service for chip packs. The game asks for a pack once the
// player has confirmed it; the service later reports, on the main thread, either the pack's
// chip count as decimal text or a failure, to whichever listener the store installed.
#include "platform/ServiceSlot.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// instance() is the process-wide service, empty until one is installed.
class PurchaseService : public ServiceSlot<PurchaseService> {
public:
    virtual ~PurchaseService() = default;

    // Asks for the pack; the answer arrives later through onPurchaseComplete or onPurchaseFailed.
    virtual void BuyProduct(const std::string& productId, const std::string& chipCount) = 0;
    virtual void Poll() {} // delivers answers that are due; run once per frame
    // Whether a pack costs the player money. Without a payment provider the store gives each
    // pack for free, once a day, and shows no price.
    virtual bool TakesPayment() const { return true; }

    std::function<void(const std::string& chipCount)> onPurchaseComplete; // set by the store while it lives
    std::function<void()> onPurchaseFailed;

protected:
    void Complete(const std::string& chipCount) { if (onPurchaseComplete) onPurchaseComplete(chipCount); }
    void Fail() { if (onPurchaseFailed) onPurchaseFailed(); }
};

} // namespace platform

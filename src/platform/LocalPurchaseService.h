#pragma once
// The purchase service of a machine without a shop: every pack asked for is granted on the next
// frame (the player has already confirmed it in the store), so no money ever changes hands and
// the store offers its packs as free ones.
#include "platform/PurchaseService.h"

#include <string>
#include <vector>

namespace platform {

class LocalPurchaseService : public PurchaseService {
public:
    void BuyProduct(const std::string& productId, const std::string& chipCount) override;
    void Poll() override;
    bool TakesPayment() const override { return false; }

private:
    std::vector<std::string> granted_; // chip counts waiting for the next poll
};

} // namespace platform

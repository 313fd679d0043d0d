#pragma once
// The purchase service of tests: it records what was asked for and answers only when the test
// tells it to.
#include "platform/PurchaseService.h"

#include <string>
#include <vector>

namespace platform {

class ScriptedPurchaseService : public PurchaseService {
public:
    struct Request {
        std::string productId;
        std::string chipCount;
    };

    void BuyProduct(const std::string& productId, const std::string& chipCount) override { requests.push_back({productId, chipCount}); }

    void Complete(const std::string& chipCount) { PurchaseService::Complete(chipCount); } // report a finished purchase
    void Fail() { PurchaseService::Fail(); }
    bool TakesPayment() const override { return takesPayment; }

    bool takesPayment = false; // as this build's own service; true plays a store with a provider

    std::vector<Request> requests;
};

} // namespace platform

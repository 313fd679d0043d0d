#include "platform/LocalPurchaseService.h"

#include "platform/engine/Log.h"

#include <utility>

namespace platform {

void LocalPurchaseService::BuyProduct(const std::string& productId, const std::string& chipCount) {
    engine::Log::Info("purchase granted locally: " + productId);
    granted_.push_back(chipCount);
}

void LocalPurchaseService::Poll() {
    // A listener may ask for another pack while hearing this one: that waits for the next frame.
    auto due = std::exchange(granted_, {});
    for (const auto& chips : due) Complete(chips);
}

} // namespace platform

#include "platform/SocialSdk.h"

#include "platform/ServiceSlot.h"
#include "platform/SocialScriptedSdk.h"

namespace platform {

using SocialSlot = ServiceSlot<SocialSdk, SocialScriptedSdk>;

SocialSdk& SocialSdk::instance() { return SocialSlot::get(); }
void SocialSdk::setInstance(std::shared_ptr<SocialSdk> sdk) { SocialSlot::set(std::move(sdk)); }
void SocialSdk::reset() { SocialSlot::reset(); }

} // namespace platform

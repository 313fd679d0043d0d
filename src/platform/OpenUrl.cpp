#include "platform/OpenUrl.h"

#include "platform/RecordingOpenUrl.h"
#include "platform/ServiceSlot.h"

namespace platform {

using OpenUrlSlot = ServiceSlot<OpenUrl, RecordingOpenUrl>;

OpenUrl& OpenUrl::instance() { return OpenUrlSlot::get(); }
void OpenUrl::setInstance(std::shared_ptr<OpenUrl> opener) { OpenUrlSlot::set(std::move(opener)); }
void OpenUrl::reset() { OpenUrlSlot::reset(); }

} // namespace platform

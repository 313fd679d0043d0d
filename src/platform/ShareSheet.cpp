#include "platform/ShareSheet.h"

#include "platform/RecordingShareSheet.h"
#include "platform/ServiceSlot.h"

namespace platform {

using ShareSlot = ServiceSlot<ShareSheet, RecordingShareSheet>;

ShareSheet& ShareSheet::instance() { return ShareSlot::get(); }
void ShareSheet::setInstance(std::shared_ptr<ShareSheet> sheet) { ShareSlot::set(std::move(sheet)); }
void ShareSheet::reset() { ShareSlot::reset(); }

} // namespace platform

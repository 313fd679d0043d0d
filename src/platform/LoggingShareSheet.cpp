/*
 * Sharing writes a single information line to the log, subject before text.
 */
#include "platform/LoggingShareSheet.h"

#include "platform/engine/Log.h"

namespace platform {

void LoggingShareSheet::Share(const std::string& subject, const std::string& text) { engine::Log::Info("share: " + subject + ": " + text); }

} // namespace platform

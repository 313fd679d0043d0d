/*
 * Turns the table counters into JSON text and back, logging a warning and returning false when a
 * text cannot be read.
 */
#include "profile/PlayerStatistics.h"

#include "platform/engine/Log.h"

std::string PlayerStatistics::ToJson() const { return wire::ToJson(*this); }

bool PlayerStatistics::FromJsonOverwrite(std::string_view text) {
    const wire::JsonReadResult result = wire::FromJsonOverwrite(text, *this);
    if (!result) engine::Log::Warning("player statistics text not read: " + result.error());
    return result.ok();
}

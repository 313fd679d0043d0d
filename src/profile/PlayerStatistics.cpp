#include "profile/PlayerStatistics.h"

#include "platform/Log.h"

std::string PlayerStatistics::ToJson() const { return platform::ToJson(*this); }

bool PlayerStatistics::FromJsonOverwrite(std::string_view text) {
    const platform::JsonReadResult result = platform::FromJsonOverwrite(text, *this);
    if (!result) platform::Log::Warning("player statistics text not read: " + result.error());
    return result.ok();
}

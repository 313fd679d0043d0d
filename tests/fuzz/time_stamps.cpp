// The stamp and ISO 8601 readers: the player record's local stamps and the times exchanged with
// the service. The first input byte picks the process's time zone. A stamp that reads writes
// back as the same text (or, in an hour a summer-time change skips or repeats, as a text that
// reads to the same instant); an ISO time that reads is the same instant written in UTC; and the
// bonus clocks on any stamp stay within their wait.
#include "fuzz/FuzzSupport.h"
#include "platform/LocalDateTime.h"
#include "profile/PlayerTimeStamps.h"
#include "profile/TimedBonus.h"

#include <cstdlib>
#include <ctime>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::LocalDateTime;
    if (size == 0) return 0;
    static const char* zones[] = {"UTC0", "Europe/Berlin", "America/St_Johns", "Australia/Lord_Howe"};
    ::setenv("TZ", zones[data[0] % 4], 1);
    ::tzset();
    const std::string_view text = fuzz::Text(data + 1, size - 1);

    if (const auto at = LocalDateTime::Parse(text)) {
        FUZZ_CHECK(PlayerTimeStamps::IsTimeStamp(text));
        const std::string written = LocalDateTime::ToText(*at);
        if (data[0] % 4 == 0) FUZZ_CHECK(written == text);
        FUZZ_CHECK(LocalDateTime::Parse(written) == std::chrono::floor<std::chrono::seconds>(*at));
    } else {
        FUZZ_CHECK(!PlayerTimeStamps::IsTimeStamp(text));
    }

    if (const auto at = LocalDateTime::ParseIso8601(text)) {
        const auto whole = std::chrono::floor<std::chrono::seconds>(*at);
        FUZZ_CHECK(LocalDateTime::ParseIso8601(LocalDateTime::ToIso8601Utc(*at)) == whole);
        FUZZ_CHECK(LocalDateTime::ParseIso8601(LocalDateTime::ToIso8601(*at)) == whole);
    }

    const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
    const auto remaining = TimedBonus::Remaining(text, TimedBonus::SpinWheelHours, now);
    FUZZ_CHECK(remaining.count() >= 0);
    if (remaining.count() > 0) FUZZ_CHECK(!TimedBonus::IsDue(text, TimedBonus::SpinWheelHours, now));
    const std::string countdown = TimedBonus::CountdownText(remaining);
    FUZZ_CHECK(countdown.size() >= 8 && countdown[countdown.size() - 3] == ':' && countdown[countdown.size() - 6] == ':');
    return 0;
}

#pragma once
// What the fuzz targets share. A target fails by aborting (FUZZ_CHECK), so libFuzzer keeps the
// input that broke a rule the code promises, not only inputs that crash it outright.
#include "wire/JsonRecord.h"
#include "platform/StandIns.h"
#include "platform/engine/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(condition)                                                               \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (false)

namespace fuzz {

// A target is a test program: its device services are the stand-ins, installed once at its start.
inline const bool standInsInstalled = (platform::StandIns::InstallAll(), true);

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The log is off, as in a player's game; a target that wants the lines turns it on itself.
inline void QuietLog() { engine::Log::SetEnabled(false); }

// The input cut at each '\n' into `count` parts; missing parts are empty.
inline std::vector<std::string> Parts(std::string_view text, std::size_t count) {
    std::vector<std::string> parts(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = i + 1 == count ? text.size() : text.find('\n');
        parts[i] = std::string(text.substr(0, end));
        if (end == std::string_view::npos || end >= text.size()) break;
        text.remove_prefix(end + 1);
    }
    return parts;
}

// The reader's promises for one record type: a failed read leaves the record as it was, a
// record that was read writes out as text that reads back to the same record, and reading the
// text gives what reading its parsed document gives (a record of scalars is read from the
// parser's events instead), failure and message alike.
template <class Record>
void ReadRecord(std::string_view text) {
    Record record{};
    const std::string before = wire::ToJson(record);
    const auto result = wire::FromJsonOverwrite(text, record);
    std::string documentError;
    const wire::Json document = wire::json_detail::parse(text, documentError);
    Record throughDocument{};
    if (!document.is_discarded()) {
        const auto read = wire::FromJsonValueOverwrite(document, throughDocument);
        if (!read) documentError = read.error();
    }
    FUZZ_CHECK(bool(result) == documentError.empty());
    FUZZ_CHECK(result || result.error() == documentError);
    FUZZ_CHECK(wire::ToJson(record) == wire::ToJson(throughDocument));
    if (!result) {
        FUZZ_CHECK(wire::ToJson(record) == before);
        return;
    }
    const std::string written = wire::ToJson(record);
    Record again{};
    FUZZ_CHECK(wire::FromJson(written, again));
    FUZZ_CHECK(wire::ToJson(again) == written);
}

} // namespace fuzz

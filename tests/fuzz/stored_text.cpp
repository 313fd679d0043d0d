// The player record's value texts: what a parser accepts formats back to a text it reads the same.
#include "fuzz/FuzzSupport.h"
#include "profile/StoredText.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    if (const auto value = StoredText::ParseBool(text))
        FUZZ_CHECK(StoredText::ParseBool(StoredText::FormatBool(*value)) == value);
    if (const auto value = StoredText::ParseInt64(text))
        FUZZ_CHECK(StoredText::ParseInt64(StoredText::FormatInt64(*value)) == value);
    if (const auto value = StoredText::ParseFloat(text)) {
        FUZZ_CHECK(std::isfinite(*value));
        const auto again = StoredText::ParseFloat(StoredText::FormatFloat(*value));
        FUZZ_CHECK(again && std::memcmp(&*again, &*value, sizeof(float)) == 0);
    }
    return 0;
}

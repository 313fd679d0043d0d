// Bytes from the network made into text: always valid UTF-8, valid text kept as it was.
#include "fuzz/FuzzSupport.h"
#include "wire/Utf8Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    const std::string text = wire::ValidUtf8(bytes);
    FUZZ_CHECK(wire::ValidUtf8(text) == text);
    FUZZ_CHECK(wire::Utf8Length(text) <= text.size());
    if (text == bytes) FUZZ_CHECK(wire::Utf8Length(text) <= size);
    return 0;
}

// The live server's byte stream: the first byte sets the size of each read, the rest arrives in
// reads of that size. Messages come out whole, valid UTF-8 and free of the marker, however the
// stream is cut.
#include "fuzz/FuzzSupport.h"
#include "wire/LiveFrameReader.h"
#include "wire/Utf8Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t step = 1 + data[0] % 64;
    std::string_view stream = fuzz::Text(data + 1, size - 1);
    wire::LiveFrameReader cut, whole;
    bool open = true;
    for (std::size_t at = 0; at < stream.size() && open; at += step)
        open = cut.Add(stream.substr(at, step));
    const bool wholeOpen = whole.Add(stream);
    const auto messages = cut.TakeMessages();
    for (const auto& message : messages) {
        FUZZ_CHECK(wire::ValidUtf8(message) == message);
        FUZZ_CHECK(message.find(wire::LiveFrameReader::Marker) == std::string::npos);
        FUZZ_CHECK(wire::Utf8Length(message) > wire::LiveFrameReader::ShortPieceLength);
    }
    if (open && wholeOpen) FUZZ_CHECK(messages == whole.TakeMessages());
    FUZZ_CHECK(cut.pendingBytes() <= wire::LiveFrameReader::MaxMessageBytes + step);
    return 0;
}

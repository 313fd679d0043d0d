// The live server's "<EOF>" framing on the read side, fed read by read as the socket delivers.
#include "wire/LiveFrameReader.h"
#include "wire/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using wire::LiveFrameReader;
using namespace std::string_literals;

// One reader takes all the reads of a case, so a piece left over from one read is joined to the
// next. Messages are drained after each read and appended, which keeps their order across reads.
// Text still without a marker at the end goes away with the reader, so the case with no marker
// gives an empty list.
std::vector<std::string> feed(const std::vector<std::string>& reads) {
    LiveFrameReader reader;
    std::vector<std::string> messages;
    for (const auto& bytes : reads) {
        EXPECT_TRUE(reader.Add(bytes));
        for (auto& m : reader.TakeMessages()) messages.push_back(std::move(m));
    }
    return messages;
}

struct FramingCase {
    const char* what;
    std::vector<std::string> reads;
    std::vector<std::string> messages;
};

TEST(LiveFrameReader, SplitsReadsIntoMessages) {
    // Cut after its first byte below: \xE2 ends one read and \x82\xAC begins the next. Replacing
    // ill-formed bytes read by read would give marks instead of the character.
    const std::string euro = "\xE2\x82\xAC"; // three bytes
    // The s suffix on the NUL case keeps the zero bytes; a plain literal would end at the first
    // one. In the ill-formed case \xFF can start nothing and \xC3 lacks its continuation, so two
    // marks come out and the "(" stays.
    const std::vector<FramingCase> cases = {
        {"two in one read, in order", {R"({"type":"a"}<EOF>{"type":"b"}<EOF>)"}, {R"({"type":"a"})", R"({"type":"b"})"}},
        {"a five-character piece is dropped", {R"({"type":"a"}<EOF>abcde<EOF>{"type":"b"}<EOF>)"}, {R"({"type":"a"})", R"({"type":"b"})"}},
        {"seven characters are dropped, eight kept", {"1234567<EOF>12345678<EOF>"}, {"12345678"}},
        {"the marker split over two reads", {R"({"type":"a"}<E)", "OF>"}, {R"({"type":"a"})"}},
        {"a message split over reads waits for its marker", {R"({"type")", R"(:"split"})", "<EOF>"}, {R"({"type":"split"})"}},
        {"NUL padding of a block is ignored", {"{\"type\":\"a\"}<EOF>\0\0\0"s, "{\"type\":\"b\"}<E\0OF>"s},
         {R"({"type":"a"})", R"({"type":"b"})"}},
        {"a character straddling two reads comes through whole",
         {"{\"m\":\"" + euro.substr(0, 1), euro.substr(1) + "\"}<EOF>"}, {"{\"m\":\"" + euro + "\"}"}},
        {"ill-formed bytes become U+FFFD", {"{\"m\":\"\xFF\xC3(\"}<EOF>"}, {"{\"m\":\"\xEF\xBF\xBD\xEF\xBF\xBD(\"}"}},
        {"nothing before a marker", {R"({"type":"a"})"}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(feed(c.reads), c.messages) << c.what;
}

TEST(LiveFrameReader, AMessageOverSeveralBlocksComesOnceAndWhole) {
    // The body is 21 + 5000 + 2 = 5023 bytes, and the marker makes the stream 5028.
    const std::string body = "{\"type\":\"big\",\"pad\":\"" + std::string(5000, 'x') + "\"}";
    const std::string stream = body + "<EOF>";
    LiveFrameReader reader;
    std::vector<std::string> messages;
    for (std::size_t at = 0; at < stream.size(); at += LiveFrameReader::BlockSize) {
        // substr stops at the end of the stream, so the last block may be shorter than BlockSize.
        ASSERT_TRUE(reader.Add(std::string_view(stream).substr(at, LiveFrameReader::BlockSize)));
        for (auto& m : reader.TakeMessages()) messages.push_back(std::move(m));
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], body);
    EXPECT_EQ(reader.pendingBytes(), 0u);
}

TEST(LiveFrameReader, AMessageGrowingPastOneMebibyteWithoutAMarkerIsRefused) {
    LiveFrameReader reader;
    const std::string block(LiveFrameReader::BlockSize, 'x');
    bool accepted = true;
    std::size_t reads = 0;
    // The cap of 1000 ends the loop even if no block is ever refused.
    while (accepted && reads < 1000) {
        accepted = reader.Add(block);
        ++reads;
    }
    EXPECT_FALSE(accepted);
    // The refused read is counted too. With blocks of 4096 bytes, for example, 256 would fill the
    // mebibyte exactly and the 257th would be refused.
    EXPECT_EQ(reads, LiveFrameReader::MaxMessageBytes / LiveFrameReader::BlockSize + 1);

    // Just under the limit with a marker at the end is one message.
    LiveFrameReader fits;
    // This is exactly MaxMessageBytes, so the limit is inclusive, and the five bytes of the marker
    // that follow do not count against it.
    const std::string almost(LiveFrameReader::MaxMessageBytes, 'y');
    EXPECT_TRUE(fits.Add(almost));
    EXPECT_TRUE(fits.Add("<EOF>"));
    EXPECT_EQ(fits.TakeMessages().size(), 1u);
}

TEST(Utf8Text, IllFormedSequencesAreReplacedOneMarkPerMaximalPart) {
    const std::string mark = "\xEF\xBF\xBD";
    struct Case {
        std::string bytes, text;
    };
    // Literals are split after some escapes because a following "e" or "A" is a hex digit and
    // would join the escape. \xE2\x82 is the start of a valid sequence and gets one mark. \xED
    // allows only \x80 to \x9F next, so \xED\xA0\x80 breaks into three parts with a mark each.
    const std::vector<Case> cases = {
        {"plain ascii", "plain ascii"},
        {"Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x82\xA1", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x82\xA1"}, // valid stays
        {"\x80", mark},                                 // stray continuation
        {"\xE2\x82", mark},                             // truncated at the end
        {"\xE2\x82" "A", mark + "A"},                   // truncated before ASCII
        {"\xC0\xAF", mark + mark},                      // overlong
        {"\xED\xA0\x80", mark + mark + mark},           // surrogate
        {"\xF4\x90\x80\x80", mark + mark + mark + mark}, // past U+10FFFF
        {"\xF0\x9F\x82", mark},                         // a four-byte start cut short
    };
    for (const auto& c : cases) EXPECT_EQ(wire::ValidUtf8(c.bytes), c.text) << c.bytes;
}

} // namespace

/*
 * Asks the speech endpoint for sentences over HTTP and checks that the answer really is MPEG
 * audio, not just labelled so. mpegFrames walks the body frame by frame, and the tests compare its
 * count with a minimum. The fixture first tries the synthesiser directly, since without espeak-ng
 * the endpoint has nothing to serve. The refusal cases then cover missing, oversized, badly
 * encoded and unknown-language requests.
 */
#include "support/Requirement.h"
#include "ServiceFixture.h"

#include "server/tts/SpeechSynthesizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using server::testing::Backend;
using server::testing::BackendName;
using server::testing::ServiceFixture;

// How many whole MPEG audio frames the bytes are, back to back from the first byte to the
// last (a leading ID3 tag allowed); 0 when they are not such a stream.
int mpegFrames(const std::string& bytes) {
    // Kilobits per second by the 4-bit index in the frame header. Index 0 and 15 are turned away
    // before the lookup, so their zeros never reach the length calculation.
    static const int bitrates[2][16] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},  // MPEG-1 layer III
                                        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};    // MPEG-2/2.5 layer III
    static const int rates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    // Goes through an unsigned byte because char may be signed, in which case 0xFF would read as
    // -1 and no frame would be recognised.
    auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    std::size_t i = 0;
    // The tag's size is stored as four groups of 7 bits and leaves out the 10-byte tag header:
    // size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the first frame is expected at byte 267.
    if (bytes.size() >= 10 && bytes.compare(0, 3, "ID3") == 0)
        i = 10 + ((at(6) & 0x7F) << 21 | (at(7) & 0x7F) << 14 | (at(8) & 0x7F) << 7 | (at(9) & 0x7F));
    int frames = 0;
    while (i + 4 <= bytes.size()) {
        // A frame starts with eleven set bits. Anything else at this place means the previous
        // length was wrong or the data is no audio, and the whole stream counts as none.
        if (at(i) != 0xFF || (at(i + 1) & 0xE0) != 0xE0) return 0;
        const int version = (at(i + 1) >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        const int layer = (at(i + 1) >> 1) & 3;   // 1: layer III
        const int bitrate = at(i + 2) >> 4, rate = (at(i + 2) >> 2) & 3, padding = (at(i + 2) >> 1) & 1;
        if (version == 1 || layer != 1 || bitrate == 0 || bitrate == 15 || rate == 3) return 0;
        const bool mpeg1 = version == 3;
        const int kbps = bitrates[mpeg1 ? 0 : 1][bitrate];
        const int hz = rates[mpeg1 ? 0 : (version == 2 ? 1 : 2)][rate];
        // The frame's length in bytes, header included, rounded down before the padding byte is
        // added. MPEG-2 at 48 kbit/s and 24000 Hz gives 72 * 48 * 1000 / 24000 = 144, so the next
        // header must be 144 bytes on, or 145 with padding.
        i += static_cast<std::size_t>((mpeg1 ? 144 : 72) * kbps * 1000 / hz + padding);
        ++frames;
    }
    // A cut-off last frame carries i past the end, and one to three stray bytes leave it short of
    // the end; both give 0.
    return i == bytes.size() ? frames : 0;
}

class SpeechEndpointTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // A fatal failure or a skip in the base only returns from the base's own SetUp, so it has
        // to be looked for here before going on.
        if (HasFatalFailure() || IsSkipped()) return;
        BRINDLE_REQUIRE(server::SpeechSynthesizer::Speak("en-us", "ok"), "espeak-ng is not installed here");
    }
};
// The endpoint keeps nothing in the database: one backend is enough.
INSTANTIATE_TEST_SUITE_P(Backends, SpeechEndpointTest, ::testing::Values(Backend::sqlite),
                         [](const ::testing::TestParamInfo<Backend>& info) { return BackendName(info.param); });

TEST_P(SpeechEndpointTest, ServesTheSentenceAsMpegAudioInEachLanguage) {
    for (const char* tag : {"en-US", "vi-VN", "id-ID"}) {
        auto answer = Get(std::string("/translate_tts?ie=UTF-8&tl=") + tag + "&client=tw-ob&q=You%20win.");
        ASSERT_TRUE(answer) << tag;
        EXPECT_EQ(answer->status, 200) << tag;
        EXPECT_EQ(answer->get_header_value("Content-Type"), "audio/mpeg");
        EXPECT_GT(mpegFrames(answer->body), 10) << tag << ": " << answer->body.size() << " bytes that are not MPEG frames";
    }
    // Text that looks like an option is only spoken.
    auto dash = Get("/translate_tts?ie=UTF-8&tl=en-US&client=tw-ob&q=--version");
    ASSERT_TRUE(dash);
    EXPECT_EQ(dash->status, 200);
    EXPECT_GT(mpegFrames(dash->body), 0);
}

TEST_P(SpeechEndpointTest, RefusesWhatItWillNotSpeak) {
    // One byte over the limit, the shortest text that must be refused for its length.
    const std::string longText(server::SpeechSynthesizer::MaxTextBytes + 1, 'a');
    // In order: no text, empty text, text too long, bytes that are not valid UTF-8, and a language
    // that is not offered.
    const struct { std::string query; int status; } cases[] = {
        {"ie=UTF-8&tl=en-US&client=tw-ob", 400},
        {"ie=UTF-8&tl=en-US&client=tw-ob&q=", 400},
        {"ie=UTF-8&tl=en-US&client=tw-ob&q=" + longText, 400},
        {"ie=UTF-8&tl=en-US&client=tw-ob&q=%FF%FE", 400},
        {"ie=UTF-8&tl=xx-XX&client=tw-ob&q=hello", 400},
    };
    for (const auto& c : cases) {
        auto answer = Get("/translate_tts?" + c.query);
        ASSERT_TRUE(answer) << c.query;
        EXPECT_EQ(answer->status, c.status) << c.query;
    }
}

} // namespace

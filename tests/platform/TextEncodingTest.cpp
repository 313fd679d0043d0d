// The one percent-encoder and hex encoder every URL, file URI and token is made with.
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(TextEncoding, PercentEncodingKeepsOnlyUnreservedBytesAndTheOnesAskedFor) {
    struct Case {
        std::string text, kept, encoded;
    };
    const Case cases[] = {
        {"AZaz09-._~", "", "AZaz09-._~"},
        {"7/../admin", "", "7%2F..%2Fadmin"},  // an id cannot reach another path
        {"a b&q=1#x%", "", "a%20b%26q%3D1%23x%25"},
        {"Ph\xC3\xA1t, Lin", ",", "Ph%C3%A1t,%20Lin"}, // UTF-8 bytes as uppercase %XX; the comma asked for
        {"/home/p q/db", "/", "/home/p%20q/db"},
        {std::string("a\0b", 3), "", "a%00b"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::PercentEncoded(c.text, c.kept), c.encoded) << c.text;
}

TEST(TextEncoding, HexTextIsTwoLowercaseDigitsAByte) {
    const std::array<unsigned char, 4> bytes{0x00, 0x0a, 0xf0, 0xff};
    EXPECT_EQ(platform::HexText(bytes), "000af0ff");
    EXPECT_EQ(platform::HexText({}), "");
}

} // namespace

// JSON forms of records: compact, in declaration order, and reads that fill an existing record
// all or nothing.
#include "wire/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace wire {
namespace {

struct Payload {
    std::int64_t id = 0;
    std::string username;
    BRINDLE_JSON_FIELDS(id, username)
};

// The vector of records keeps this type out of the flat records asserted further down.
struct Header {
    std::string message;
    std::vector<Payload> payload;
    bool success = false;
    // A default other than the empty string lets a test tell a reset member from one that was
    // merely cleared.
    std::string timeleft = "unset";
    BRINDLE_JSON_FIELDS(message, payload, success, timeleft)
};

struct EveryKind {
    std::string zText = "z";
    int anInt = 1;
    std::int64_t chips = 5000000000;
    // Has to be written as 0.1. Widened to double first, the same float would print as
    // 0.10000000149011612.
    float progress = 0.1f;
    double ratio = 0.25;
    bool flag = true;
    Payload nested{7, "seven"};
    std::vector<int> counts{1, 2};
    // Given as b, a but written as a, b: std::map sorts its keys, so insertion order doesn't reach
    // the text.
    std::map<std::string, std::string> names{{"b", "2"}, {"a", "1"}};
    Json anything = Json::array({1, "two"});
    BRINDLE_JSON_FIELDS(zText, anInt, chips, progress, ratio, flag,
                        nested, counts, names, anything)
};

TEST(JsonRecord, MembersAreWrittenInDeclarationOrderWithoutWhiteSpace) {
    const EveryKind defaults;
    EXPECT_EQ(ToJson(defaults),
              R"({"zText":"z","anInt":1,"chips":5000000000,"progress":0.1,"ratio":0.25,"flag":true,)"
              R"("nested":{"id":7,"username":"seven"},"counts":[1,2],"names":{"a":"1","b":"2"},"anything":[1,"two"]})");
}

TEST(JsonRecord, TextsKeepTheirUtf8AndAreEscapedWhereJsonNeedsIt) {
    Payload p{1, "Grüße \"quoted\"\n"};
    EXPECT_EQ(ToJson(p), "{\"id\":1,\"username\":\"Grüße \\\"quoted\\\"\\n\"}");
}

TEST(JsonRecord, WritingThenReadingGivesTheSameRecord) {
    EveryKind original;
    original.zText = "changed";
    // This is -(2^53 + 1), which a double can't hold. A reader that went through double would
    // return -9007199254740992.
    original.chips = -9007199254740993;
    original.progress = 33.3f;
    original.nested.username = "x";
    // The copy starts with counts {1, 2} and names a and b, so the comparison also proves that a
    // read replaces a container's contents. Appending or merging would leave the old entries in
    // the text.
    original.counts = {};
    original.names = {{"k", "v"}};
    EveryKind copy;
    copy.zText = "other";
    ASSERT_TRUE(FromJsonOverwrite(ToJson(original), copy));
    EXPECT_EQ(ToJson(copy), ToJson(original));
    EXPECT_EQ(copy.progress, 33.3f);
    EXPECT_EQ(copy.chips, -9007199254740993);
}

TEST(JsonRecord, FillingAnExistingRecordKeepsAbsentAndNullMembersAndIgnoresUnknownOnes) {
    Header header;
    header.message = "old";
    header.timeleft = "kept";
    // Four rules in one text: null leaves timeleft alone, the unknown extra is skipped with all it
    // nests, the absent message stays, and the payload element without a username gets that
    // member's default.
    const auto result = FromJsonOverwrite(R"({"success":true,"timeleft":null,"extra":{"deep":[1]},"payload":[{"id":3}]})", header);
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(header.message, "old");
    EXPECT_EQ(header.timeleft, "kept");
    EXPECT_TRUE(header.success);
    ASSERT_EQ(header.payload.size(), 1u);
    EXPECT_EQ(header.payload[0].id, 3);
    EXPECT_EQ(header.payload[0].username, "");
}

TEST(JsonRecord, ANestedRecordIsFilledMemberByMember) {
    EveryKind record;
    // The id is absent from the nested object, so it must keep the 7 from EveryKind's initializer;
    // replacing the nested record with a fresh Payload would give 0.
    ASSERT_TRUE(FromJsonOverwrite(R"({"nested":{"username":"renamed"}})", record));
    EXPECT_EQ(record.nested.id, 7);
    EXPECT_EQ(record.nested.username, "renamed");
}

TEST(JsonRecord, UnreadableTextOrAMemberOfTheWrongKindFailsAndLeavesTheRecordUntouched) {
    struct Case {
        const char* text;
        const char* errorMentions;
    };
    // Several cases put a valid "message":"new" before the faulty member. A reader that stored
    // members as it went would have changed message by the time it failed, which the "old" check
    // below catches. The second word of a case must occur in the error, down to the path of an
    // element: payload[1].id for the second entry's id.
    const Case cases[] = {
        {"", "JSON"},
        {"not json", "JSON"},
        {R"({"message":"x",)", "JSON"},
        {"[1,2]", "object"},
        {R"({"message":"new","success":"True"})", "success"},
        {R"({"message":"new","payload":[{"id":1},{"id":"2"}]})", "payload[1].id"},
        {R"({"message":"new","payload":{"id":1}})", "payload"},
        {R"({"message":5})", "message"},
    };
    for (const auto& c : cases) {
        Header header;
        header.message = "old";
        header.payload = {{1, "one"}};
        const JsonReadResult result = FromJsonOverwrite(c.text, header);
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error().find(c.errorMentions), std::string::npos) << c.text << " -> " << result.error();
        EXPECT_EQ(header.message, "old") << c.text;
        ASSERT_EQ(header.payload.size(), 1u) << c.text;
        EXPECT_EQ(header.payload[0].username, "one") << c.text;
    }
}

TEST(JsonRecord, NumbersMustFitTheirField) {
    struct Numbers {
        int small = 0;
        std::int64_t large = 0;
        float single = 0;
        BRINDLE_JSON_FIELDS(small, large, single)
    };
    struct Case {
        const char* text;
        bool readable;
    };
    // Limits are tested on both sides: 2147483647 fits an int and 2147483648 doesn't. A fraction
    // is judged by value, so 3.0 is readable as an int and 3.5 is not. 1e300 is a valid double but
    // beyond a float's range, and true doesn't count as 1.
    const Case cases[] = {
        {R"({"small":2147483647})", true},
        {R"({"small":2147483648})", false},
        {R"({"small":-2147483649})", false},
        {R"({"small":3.0})", true},
        {R"({"small":3.5})", false},
        {R"({"large":9223372036854775807})", true},
        {R"({"large":9223372036854775808})", false},
        {R"({"large":1e300})", false},
        {R"({"single":1e300})", false},
        {R"({"single":2})", true},
        {R"({"small":true})", false},
    };
    for (const auto& c : cases) {
        Numbers n;
        EXPECT_EQ(static_cast<bool>(FromJsonOverwrite(c.text, n)), c.readable) << c.text;
    }
}

TEST(JsonRecord, FromJsonStartsFromDefaultsAndVectorsAndMapsReadOnTheirOwn) {
    Header header;
    header.message = "old";
    // Unlike FromJsonOverwrite, this drops what the record held: the absent message goes back to
    // its default instead of staying "old".
    ASSERT_TRUE(FromJson(R"({"success":true})", header));
    EXPECT_EQ(header.message, "");
    EXPECT_EQ(header.timeleft, "unset");

    std::vector<Payload> list;
    ASSERT_TRUE(FromJsonOverwrite(R"([{"id":1,"username":"a"},{"id":2}])", list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].id, 2);
    EXPECT_EQ(ToJson(list), R"([{"id":1,"username":"a"},{"id":2,"username":""}])");
}

// Travels as its number: "suit":1 in the cases below stands for hearts.
enum class Suit : std::uint8_t { clubs, hearts };

// Scalars only: read from the parser's events rather than through a parsed document.
struct Scalars {
    std::string text = "t";
    int small = 1;
    std::uint16_t narrow = 2;
    std::int64_t big = 3;
    bool flag = false;
    float ratio = 0.5f;
    double exact = 0.25;
    Suit suit = Suit::clubs;
    BRINDLE_JSON_FIELDS(text, small, narrow, big, flag, ratio, exact, suit)
};
// Guards the comparison test below: if Scalars stopped being flat, FromJsonOverwrite would no
// longer take the event reader and the test would compare the document path with itself.
static_assert(json_detail::FlatRecord<Scalars> && json_detail::FlatRecord<Payload>);
static_assert(!json_detail::FlatRecord<Header> && !json_detail::FlatRecord<EveryKind>);

// The outcome and the record through the parsed document, the reference for the event reader.
std::pair<std::string, std::string> ThroughTheDocument(std::string_view text, Scalars record) {
    std::string error;
    const Json json = json_detail::parse(text, error);
    // A parse failure returns the parser's error with the record as it was passed in. The record
    // is a by-value copy, so the caller's start is never altered.
    if (json.is_discarded()) return {error, ToJson(record)};
    const auto result = FromJsonValueOverwrite(json, record);
    return {result ? "" : result.error(), ToJson(record)};
}

TEST(JsonRecord, ARecordOfScalarsReadsFromTheTextExactlyAsThroughItsDocument) {
    // Values that differ from the defaults, so a member that is reset instead of kept shows up in
    // the comparison.
    Scalars start;
    start.text = "kept";
    start.big = -7;
    // No outcome is written down for these texts; the two paths just have to agree on error and
    // record. Repeated keys are the subtle part. The document keeps the last value, so for
    // "small":"wrong","small":8 the event reader may not fail at the first one, and for
    // "text":"x","text":null it must end with "kept". With big and small both wrong, text order
    // and declaration order differ, yet both paths must name the same error.
    for (const std::string_view text : {
             R"({"text":"a","small":-5,"narrow":65535,"big":-9007199254740993,"flag":true,"ratio":0.1,"exact":1e300,"suit":1})",
             R"({"suit":1,"exact":2,"ratio":3,"flag":false,"big":4,"narrow":5,"small":6,"text":"reversed"})",
             R"({"small":7})",
             R"({})",
             R"({"text":null,"small":null,"unknown":{"text":"deep","list":[{"small":9}]},"more":[1,[2,{"a":null}]]})",
             R"({"small":"7"})",
             R"({"text":5})",
             R"({"flag":1})",
             R"({"narrow":65536})",
             R"({"narrow":-1})",
             R"({"small":3.0,"big":2.5})",
             R"({"small":1e10})",
             R"({"ratio":1e39})",
             R"({"text":{"nested":"object"}})",
             R"({"small":[1]})",
             R"({"text":"first","text":"second"})",
             R"({"small":"wrong","small":8})",
             R"({"small":8,"small":"wrong"})",
             R"({"text":"x","text":null})",
             R"({"big":"wrong","small":"also wrong"})",
             R"([{"text":"in an array"}])",
             R"("just a text")",
             R"(12)",
             R"(null)",
             R"({"text":"unclosed")",
             R"({"text":"a"} trailing)",
             "{\"text\":\"bad \xff byte\"}",
             R"({"text":"\u00e9\ud83c\udca1 \"quoted\""})",
             "",
         }) {
        SCOPED_TRACE(text);
        const auto [error, expected] = ThroughTheDocument(text, start);
        Scalars record = start;
        const auto result = FromJsonOverwrite(text, record);
        // On success the left side is an empty string, matching what ThroughTheDocument returns
        // for a good read.
        EXPECT_EQ(result ? "" : result.error(), error);
        EXPECT_EQ(ToJson(record), expected);
    }
}

TEST(JsonRecord, TextThatIsNotUtf8IsWrittenWithReplacementCharactersInsteadOfFailing) {
    // The byte 0xFF can't occur in UTF-8. It is written as U+FFFD, the three bytes EF BF BD, and
    // the text around it is unchanged. The space after \xff also ends the escape, which would
    // otherwise take in a following hex digit such as b.
    Payload p{1, std::string("bad \xff byte")};
    EXPECT_EQ(ToJson(p), "{\"id\":1,\"username\":\"bad \xEF\xBF\xBD byte\"}");
}

} // namespace
} // namespace wire

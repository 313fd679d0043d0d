// Reading an old installation's shared-preferences file: the file itself and its XML.
#include "platform/TextFile.h"
#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace platform {
namespace {

// The text starts right after the opening parenthesis because an XML declaration must be the very
// first thing in a document. The last entry deliberately has no name.
constexpr const char* Preferences = R"(<?xml version='1.0' encoding='utf-8' standalone='yes' ?>
<map>
    <long name="BALANCE" value="-100" />
    <int name="currentlevel" value="0" />
    <string name="playerName">Gäst &amp; co</string>
    <boolean name="sound" value="true" />
    <int value="5" />
</map>
)";

TEST(XmlDocument, FindsPreferenceEntriesByNameAndAttribute) {
    auto document = XmlDocument::Parse(Preferences);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->root().name(), "map");

    const auto children = document->root().children();
    // Five entries, although line breaks and indentation lie between them: children() gives
    // elements, not the white space around them.
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(children[0].attribute("name"), "BALANCE");
    EXPECT_EQ(children[0].attribute("value"), "-100");
    // A missing attribute is told apart from an empty one: it gives no value at all.
    EXPECT_EQ(children[4].attribute("name"), std::nullopt);

    const auto level = document->FindElements("int", "name", "currentlevel");
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0].attribute("value"), "0");
    // Without an attribute filter the nameless entry counts too, so there are two `int` elements
    // where the search by name found one.
    EXPECT_EQ(document->FindElements("int").size(), 2u);
    // text() returns decoded text: the entity `&amp;` in the source reads as a plain ampersand.
    EXPECT_EQ(document->FindElements("string")[0].text(), "Gäst & co");
    EXPECT_EQ(document->root().children("long").size(), 1u);
}

TEST(XmlDocument, TextThatIsNotWellFormedGivesNoDocument) {
    // Nothing at all, only blanks, an end tag that does not match, plain text, and an element
    // never closed.
    for (const char* text : {"", "   ", "<map><long name=\"BALANCE\"></map>", "not xml at all", "<map>"})
        EXPECT_FALSE(XmlDocument::Parse(text)) << text;
}

TEST(XmlDocument, ElementsKeepTheirDocumentAlive) {
    std::vector<XmlElement> kept;
    {
        auto document = XmlDocument::Parse(Preferences);
        // The document goes out of scope right after this, while `kept` lives on. The elements
        // must therefore share ownership of the parsed tree, or the read below would touch freed
        // memory.
        kept = document->root().children();
    }
    EXPECT_EQ(kept[1].attribute("name"), "currentlevel");
}

TEST(TextFile, ReadsAWholeFileAndAnswersNothingForMissingFilesAndDirectories) {
    const auto dir = std::filesystem::temp_directory_path() / ("brindle-textfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The length is given because the literal starts with a zero byte, at which a plain conversion
    // would stop and yield an empty text. It counts 1 + 6 + 2 + 3 = 12 bytes.
    const std::string content = std::string(Preferences) + std::string("\0binary\r\nend", 12);
    // Binary mode keeps "\r\n" as written. The stream is a temporary, so it is closed at the end
    // of this statement and the content is complete before it is read.
    std::ofstream(dir / "pref.xml", std::ios::binary) << content;
    EXPECT_EQ(TextFile::ReadAll(dir / "pref.xml"), content);
    EXPECT_EQ(TextFile::ReadAll(dir / "absent.xml"), std::nullopt);
    EXPECT_EQ(TextFile::ReadAll(dir), std::nullopt);
    std::filesystem::remove_all(dir);
    // Files of the kernel report a size of zero yet have content.
    const auto route = TextFile::ReadAll("/proc/self/status");
    ASSERT_TRUE(route);
    EXPECT_NE(route->find("Name:"), std::string::npos);
}

} // namespace
} // namespace platform

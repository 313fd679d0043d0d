// Names that read alike are one name; names that hide characters or mix scripts are refused.
#include "server/support/NameRules.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(NameRulesTest, RefusesInvisibleCharactersAndMixedScripts) {
    const struct {
        const char* name;
        bool refused;
    } cases[] = {
        {"carol", false},
        {"Carol Ann", false},
        {"Zoë", false},
        {"Jos\u00e9 2", false},
        {"\u0421\u0430\u0440\u0430", false},          // "Сара", Cyrillic only
        {"\u5c71\u7530\u305f\u308d\u3046", false},    // Han with Hiragana, as Japanese is written
        {"\u0421arol", true},                         // a Cyrillic С before Latin letters
        {"carol\u200b", true},                        // zero-width space
        {"ca\u200drol", true},                        // zero-width joiner
        {"\u202eloraC", true},                        // right-to-left override
        {"car\u2066ol", true},                        // bidi isolate
        {"carol\u00ad", true},                        // soft hyphen
        {"car\u00a0ol", true},                        // no-break space
        {"car\u3000ol", true},                        // ideographic space
        {"car  ol", true},
        {"carol\xe2\x80", true},                      // cut UTF-8
        {"a1\u0663", true},                           // ASCII and Arabic-Indic digits
    };
    for (const auto& c : cases) EXPECT_EQ(!NameRules::Refusal(c.name).empty(), c.refused) << c.name;
}

TEST(NameRulesTest, NamesThatReadAlikeHaveOneKey) {
    const std::string carol = NameRules::Key("carol");
    ASSERT_FALSE(carol.empty());
    for (const char* same : {"CAROL", "Carol", "\uff43\uff41\uff52\uff4f\uff4c" /* fullwidth */})
        EXPECT_EQ(NameRules::Key(same), carol) << same;
    EXPECT_EQ(NameRules::Key("Jos\u00e9"), NameRules::Key("Jose\u0301")); // composed and decomposed
    EXPECT_EQ(NameRules::Key("\u0441\u043e\u0441\u043e"), NameRules::Key("coco")); // all-Cyrillic look-alike
    EXPECT_EQ(NameRules::Key("Stra\u00dfe"), NameRules::Key("STRASSE"));
    for (const char* other : {"caro", "carole", "karol"}) EXPECT_NE(NameRules::Key(other), carol) << other;
}

} // namespace
} // namespace server

/*
 * Checks the start values of the run-time variables, the switch that silences their log, and the
 * store of values by name, whose reads must ask for the stored type.
 */
#include "profile/ProfileFixture.h"

#include "profile/GlobalVariables.h"

#include <any>

namespace {

using RunTimeValuesTest = ProfileFixture;

TEST_F(RunTimeValuesTest, GameVarStartsWithTheValuesOfAFreshProcess) {
    EXPECT_TRUE(GameVar::IsLogActive);
    EXPECT_EQ(GameVar::joinedRoomIndex, 0);
    EXPECT_EQ(GameVar::platform, "none");
    EXPECT_EQ(GameVar::taskcompleteNo, "0");
    EXPECT_EQ(GameVar::TableLockArray.front(), 0);
    EXPECT_EQ(GameVar::TableLockArray[1], 2);
    EXPECT_EQ(GameVar::TableLockArray.back(), 3000);
}

TEST_F(RunTimeValuesTest, LogStringWritesOnlyWhileTheLogIsActive) {
    GameVar::LogString("first");
    GameVar::IsLogActive = false;
    GameVar::LogString("second");
    EXPECT_EQ(lines, std::vector<std::string>{"first"});
}

TEST(GlobalVariablesTest, ValuesAreStoredByNameAndReadBackAsTheirType) {
    EXPECT_EQ(GlobalVariables::Get<int>("chips", 7), 7);
    GlobalVariables::Set("chips", 10);
    GlobalVariables::Set("chips", 11);
    EXPECT_EQ(GlobalVariables::Get<int>("chips", 7), 11);
    // A name that exists but holds an empty value yields the requested type's own default, here an
    // empty string, and not the caller's fallback.
    GlobalVariables::Set("nothing", std::any());
    EXPECT_EQ(GlobalVariables::Get<std::string>("nothing", "default"), "");
    // The fallback covers only an absent name; a stored int asked for as a string throws.
    EXPECT_THROW(GlobalVariables::Get<std::string>("chips", ""), std::bad_any_cast);
}

} // namespace

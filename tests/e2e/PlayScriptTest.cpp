// scripts/play on a stand-in project: a first run says it builds and how long that takes, and
// the game's standard output carries nothing but the game's own lines.
#include "support/ConsoleRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class PlayScript : public ::testing::Test {
protected:
    fs::path tree = fs::temp_directory_path() / ("brindle-play-" + std::to_string(::getpid()));

    void SetUp() override {
        fs::remove_all(tree);
        fs::create_directories(tree / "scripts");
        fs::copy_file(fs::path(BRINDLE_SOURCE_DIR) / "scripts" / "play", tree / "scripts" / "play");
        // bootstrap talks on standard output; play must keep that off the game's.
        std::ofstream(tree / "scripts" / "bootstrap") << "#!/bin/sh\necho 'bootstrap: nothing to install'\n";
        fs::permissions(tree / "scripts" / "bootstrap", fs::perms::owner_all, fs::perm_options::add);
        // A "brindle" that prints its arguments, one per line; the build is chatty as ninja is.
        std::ofstream(tree / "CMakeLists.txt")
            << "cmake_minimum_required(VERSION 3.25)\nproject(Stand LANGUAGES C)\n"
               "option(BRINDLE_TESTS \"\" ON)\noption(BRINDLE_BENCH \"\" ON)\n"
               "file(WRITE ${CMAKE_BINARY_DIR}/brindle.c \"#include <stdio.h>\\nint main(int c, char** v) { for (int i = 1; i < c; ++i) "
               "printf(\\\"%s\\\\n\\\", v[i]); return 0; }\\n\")\n"
               "add_executable(brindle ${CMAKE_BINARY_DIR}/brindle.c)\n"
               "add_custom_command(TARGET brindle POST_BUILD COMMAND ${CMAKE_COMMAND} -E echo built-the-stand-in)\n";
    }
    void TearDown() override { fs::remove_all(tree); }

    testsupport::ConsoleRun play(const std::string& arguments) {
        // Shell() folds standard error in after the command; the group keeps it apart.
        return testsupport::ConsoleRun::Shell("{ '" + (tree / "scripts" / "play").string() + "' " + arguments + " 2>'" +
                                              (tree / "err.txt").string() + "' </dev/null; }");
    }
    std::string err() const {
        std::ifstream in(tree / "err.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

} // namespace

TEST_F(PlayScript, AFirstRunSaysItBuildsAndKeepsEveryBuildLineOffTheGamesOutput) {
    const auto first = play("--console hello");
    EXPECT_EQ(first.status, 0) << err();
    EXPECT_EQ(first.out, "--console\nhello\n") << "standard output is the game's alone";
    const std::string told = err();
    EXPECT_NE(told.find("play: first run: building brindle (Release); this takes a few minutes"), std::string::npos) << told;
    const fs::path log = tree / "build" / "release" / "play-build.log";
    EXPECT_NE(told.find(log.string()), std::string::npos) << "names its log: " << told;
    std::ifstream built(log);
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(built), {}).find("built-the-stand-in"), std::string::npos);

    const auto again = play("--fast");
    EXPECT_EQ(again.out, "--fast\n");
    EXPECT_EQ(err(), "bootstrap: nothing to install\n") << "nothing to build, nothing to say";
}

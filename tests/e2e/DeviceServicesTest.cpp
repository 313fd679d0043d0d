// The shipped game's device services are the real ones: here, its reachability check, seen from
// a machine with no route anywhere (a network namespace of its own, with loopback alone).
#include "support/ConsoleRun.h"
#include "support/Requirement.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using testsupport::ConsoleRun;

TEST(DeviceServices, WithNoRouteToTheServiceTheHomeScreenSaysThereIsNoInternet) {
    BRINDLE_REQUIRE(std::system("unshare --net true 2>/dev/null") == 0,
                    "cannot make a network namespace here (unshare --net needs root or user namespaces)");
    const auto folder = std::filesystem::temp_directory_path() / ("brindle-no-route-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string script = "wait 5\npress store\n";
    // 192.0.2.1 is a documentation address: no route leads there inside the namespace.
    const auto file = folder / "script.txt";
    std::ofstream(file) << script;
    const auto run = ConsoleRun::Shell("unshare --net " BRINDLE_BINARY_DIR "/brindle --console --fast --seed 7 --web-base http://192.0.2.1:8000/"
                                       " --data-dir '" + (folder / "data").string() + "' --script '" + file.string() + "' </dev/null");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("You are not connected to Internet"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("STORE\"\n"), std::string::npos) << "the store opened without a network";
}

} // namespace

// The one environment of every test program: a fresh system before the first test, and a
// failure inside the engine's calls that fails the test whatever the build type.
#include "support/SystemReset.h"

#include <gtest/gtest.h>

namespace {

class SystemEnvironment : public ::testing::Environment {
public:
    void SetUp() override { testsupport::ResetSystemState(); }
};

// Before each test as well, so a plain TEST that forgets a fixture still starts clean.
class ResetEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { testsupport::ResetSystemState(); }
};

const bool registered = [] {
    ::testing::AddGlobalTestEnvironment(new SystemEnvironment); // googletest takes ownership
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetEachTest);
    return true;
}();

} // namespace

#pragma once
// What a test needs from the machine: a PostgreSQL cluster, an X screen, Chromium, espeak-ng.
// Where CI runs (CI set), or where a PostgreSQL address was given (BRINDLE_TEST_POSTGRES), a
// missing one fails the test, so that a green run never hides a half that did not run.
// Elsewhere it is a skip that says why.
#include <gtest/gtest.h>

namespace testsupport {

bool MissingRequirementFails();

} // namespace testsupport

// In a test body or SetUp: returns from it, failed or skipped, when `available` is false.
#define BRINDLE_REQUIRE(available, reason)                                  \
    do {                                                                    \
        if (!(available)) {                                                 \
            if (::testsupport::MissingRequirementFails()) GTEST_FAIL() << (reason); \
            else GTEST_SKIP() << (reason);                                  \
        }                                                                   \
    } while (0)

/*
 * Reads the environment to choose between failing and skipping; an unset, empty, "0" or "false"
 * variable counts as off, so CI=false alone skips.
 */
#include "support/Requirement.h"

#include <cstdlib>
#include <string_view>

namespace testsupport {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return false;
    const std::string_view text(value);
    return !text.empty() && text != "0" && text != "false";
}

} // namespace

bool MissingRequirementFails() { return IsSet("CI") || IsSet("BRINDLE_TEST_POSTGRES"); }

} // namespace testsupport

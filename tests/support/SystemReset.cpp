#include "support/SystemReset.h"

#include "platform/ServiceSlots.h"
#include "platform/StandIns.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FailurePolicy.h"
#include "platform/engine/Log.h"
#include "profile/LocalPlayer.h"
#include "state/ClassWideValue.h"

#include <gtest/gtest.h>

namespace testsupport {

void ResetClassWideState() {
    // Every class-wide value registers itself with its first value: one that is added tomorrow
    // is reset here without being named.
    state::ClassWideValue::ResetAll();
    LocalPlayer::sharedPreferencesDirectory = "/nonexistent-brindle-test-dir/"; // never import this machine's files
}

void ResetSystemState() {
    // A test that leaves its engine alive would leak scene objects into the next one.
    if (engine::Engine::hasInstance()) ADD_FAILURE() << "a test left its engine running";

    ResetClassWideState();

    // Every slot emptied, then each given its stand-in: a slot added tomorrow is emptied too, and
    // a test that needs it installs it or finds it missing by name.
    platform::ServiceSlots::ResetAll();
    platform::StandIns::InstallAll();

    engine::Log::Reset();
    engine::Log::SetEnabled(false);       // as `brindle` runs without --log; a test that reads lines turns it on
    engine::FailurePolicy::SetRethrow(true); // a throw inside a routine or handler fails the test in every build
}

} // namespace testsupport

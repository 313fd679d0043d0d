#pragma once
// Every class-wide value of the system back to a fresh process's: the player record, the
// run-time values, the milestones and tasks, the card rules' state, the device-service slots,
// the log and the failure policy of the tests. Every fixture calls it in SetUp and TearDown, so
// no test depends on what ran before it.
namespace testsupport {

void ResetSystemState();

} // namespace testsupport

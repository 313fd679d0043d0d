#pragma once
// Every class-wide value of the system back to a fresh process's: each value declared through
// state::ClassWide (or Property) returns to its first value, then the device-service slots, the
// log and the failure policy of the tests. Every fixture calls it in SetUp and TearDown, so no
// test depends on what ran before it.
namespace testsupport {

void ResetSystemState();

// Only the class-wide values, as a restart of the game finds them; the device services (the
// stored settings a restart reads back) stay as they are.
void ResetClassWideState();

} // namespace testsupport

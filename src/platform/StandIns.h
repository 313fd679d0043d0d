#pragma once
// Every device service's stand-in (in-memory settings, a scripted HTTP client, a reachability
// switch, recorders), installed by the programs that test the game: the test environment
// before each test, the fuzz targets and the benchmarks. No shipped program calls it.
namespace platform {

class StandIns {
public:
    static void InstallAll();
};

} // namespace platform

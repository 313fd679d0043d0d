#pragma once
// The composition root of `brindle`: installs the device services, makes the engine and the
// front end, registers every scene, and runs.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
} // namespace engine

namespace server {
class BrindleService;
} // namespace server

namespace app {

class Application {
public:
    static constexpr const char* Version = "0.1.0";
    static constexpr const char* EmbeddedDatabaseName = "web-service.db"; // beside settings.db
    static constexpr double FastRequestLimitSeconds = 45;                  // a virtual frame waits at most this for the network

    enum class FrontEndKind { Automatic, Console, Window };

    struct Options {
        FrontEndKind frontEnd = FrontEndKind::Automatic;
        bool fast = false;                                  // virtual clock
        bool strict = false;                                // console: errors make the exit status 1
        bool log = false;                                   // diagnostic log on standard error
        std::optional<std::uint64_t> seed;                  // random seed; else one from the OS
        std::filesystem::path dataDir;                      // holds settings.db
        std::string webBase;                                // web service base address; empty: embedded
        std::optional<std::chrono::system_clock::time_point> now; // start of local time (with fast)
        std::string script;                                 // console commands from this file; empty: standard input
        std::string screenshot;                             // window: render to this file and exit
        std::string live;                                   // live server "HOST:PORT" to connect at start; empty: none
        bool accelerated = false;                           // window: SDL's GPU renderer instead of drawing into the window's surface
        int stopAtWrite = 0;                                // testing: exit 137 just before this write of settings.db (1 = the first); 0: never
    };

    explicit Application(Options options);
    int run();                                          // the process exit status

    static void RegisterScenes(engine::Engine& engine); // every scene of the game, in one place
    static const char* StartScene();                    // the scene loaded first
    static std::filesystem::path DefaultDataDir();      // $XDG_DATA_HOME/brindle-poker or ~/.local/share/brindle-poker
    // Writes the notifications the game has scheduled (kept in dataDir), one a line; the exit status.
    static int ListNotifications(const std::filesystem::path& dataDir, std::ostream& out);

private:
    void installServices(engine::Engine& engine, bool window);
    std::unique_ptr<server::BrindleService> startWebService(); // the embedded one unless --web-base; nullptr otherwise
    int runConsole(engine::Engine& engine);

    Options options_;
};

} // namespace app

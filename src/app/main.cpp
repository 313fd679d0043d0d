// brindle: the game. Parses the command line and hands over to the Application.
#include "app/Application.h"
#include "app/GameWindow.h"
#include "online/LiveEndpoint.h"

#include "platform/LocalDateTime.h"

#include <CLI/CLI.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <system_error>

namespace {

// Creates DIR (owner only) when missing; false with a message when it cannot be used.
bool prepareDataDir(const std::filesystem::path& dir) {
    // The error_code overloads report failure through ec instead of throwing. A directory that
    // already exists is accepted at once and keeps the permissions it has.
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    // create_directories also returns false when there was nothing to create, with ec clear, so
    // only false together with an error counts as failure.
    if (!std::filesystem::create_directories(dir, ec) && ec) {
        std::cerr << "brindle: cannot create the data directory " << dir.string() << ": " << ec.message() << "\n";
        return false;
    }
    // Replace sets the mode to exactly 0700, whatever the umask left. Only a directory made by
    // this call gets here.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    return true;
}

// Every refusal of the command line: one line, status 2.
int refuse(const std::string& message) {
    std::cerr << "brindle: " << message << "\n";
    return 2;
}

} // namespace

// Works in three stages: CLI11 parses and checks single options, the code below checks values and
// combinations, and only then is the data directory prepared. Keeping that order means a refused
// command line creates no directory. Refusals end with status 2; otherwise the status comes from
// CLI11, the notification list or the application.
int main(int argc, char** argv) {
    CLI::App cli{"Brindle Poker: poker against the dealer, with a console and a window front end."};
    cli.set_version_flag("--version", std::string("brindle ") + app::Application::Version);

    app::Application::Options options;
    bool console = false, window = false;
    // These three are read as plain text and converted after parsing, so that each can be refused
    // with a message of its own.
    std::string seed, dataDir, now;
    cli.add_flag("--console", console, "Use the text console front end");
    cli.add_flag("--window", window, "Use the SDL2 window (the default when there is a display)")->excludes("--console");
    cli.add_flag("--fast", options.fast, "Virtual time: waits cost no real time");
    // The option pointer is kept for its count(), which tells an option that was not given from
    // one given an empty text.
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the random generator (replays a run)");
    auto* dataDirOption = cli.add_option("--data-dir", dataDir, "Where settings.db lives (default $XDG_DATA_HOME/brindle-poker)");
    cli.add_option("--web-base", options.webBase,
                   "Base address of a shared brindle-server, e.g. http://127.0.0.1:8000/ (default: one embedded in the game)")
        ->check([](const std::string& text) {
            // CLI11 puts the option's name in front of the message.
            return text.starts_with("http://") || text.starts_with("https://") ? std::string()
                                                                              : "wants an http:// or https:// address, not \"" + text + "\"";
        });
    auto* nowOption = cli.add_option("--now", now, "Start the clock at this local time, \"yyyy-MM-dd HH:mm:ss\" (with --fast)");
    bool notifications = false;
    cli.add_flag("--notifications", notifications, "List the notifications the game has scheduled, then exit");
    cli.add_flag("--log", options.log, "Write the diagnostic log to standard error");
    cli.add_option("--script", options.script, "Console: read commands from this file instead of standard input")
        ->check(CLI::ExistingFile);
    // Two flags rather than one, so that giving neither can mean "decide by where the commands
    // come from": strict for a script or a pipe, lenient at a terminal.
    bool strict = false, lenient = false;
    cli.add_flag("--strict", strict,
                 "Console: exit with status 1 if any command failed (the default when the commands come from --script or a pipe)");
    cli.add_flag("--no-strict", lenient, "Console: exit with status 0 even if commands failed")->excludes("--strict");
    cli.add_flag("--accelerated", options.accelerated,
                 "Window: draw with SDL's GPU renderer (OpenGL where there is one) instead of into the window's surface");
    cli.add_option("--screenshot", options.screenshot,
                   "Render a PNG off-screen (no display needed), after the console script when there is one, else of the first screen, and exit");
    cli.add_option("--stop-at-write", options.stopAtWrite,
                   "Testing: exit with status 137 just before the Nth write of settings.db, as a kill would")
        ->check(CLI::PositiveNumber);
    cli.add_option("--live", options.live, "Connect the live-server client at start: HOST:PORT, or [IPv6]:PORT")
        ->check([](const std::string& text) {
            return LiveEndpoint::Parse(text) ? std::string() : "wants a numeric HOST:PORT or [IPv6]:PORT, not \"" + text + "\"";
        });

    // CallForHelp and CallForVersion derive from ParseError, so they must be caught before it;
    // otherwise --help would be refused as an error. For these two, cli.exit prints the text and
    // returns 0, while real parse errors get status 2 in place of CLI11's own codes.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return refuse(e.what());
    }

    if (seedOption->count() > 0) {
        std::uint64_t value = 0;
        // from_chars takes no leading space or sign for an unsigned value, and it stops at the
        // first character that does not fit. Comparing end with the end of the text therefore
        // rejects "12x", and the error code catches a number too large for 64 bits.
        const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (seed.empty() || error != std::errc() || end != seed.data() + seed.size())
            return refuse("--seed wants a whole number from 0 to 18446744073709551615, not \"" + seed + "\"");
        options.seed = value;
    }
    if (nowOption->count() > 0) {
        if (!options.fast) return refuse("--now only works with --fast (the virtual clock); the real clock follows the system");
        // The year first: a time far from now does not fit the clock's nanoseconds.
        int year = 0;
        // Reads at most four characters, and min keeps a shorter text from being overrun. The
        // range is judged only when all four made a number: "2500-01-01 00:00:00" gives 2500 and
        // is refused here, while "19" stops after two characters and is left for Parse to judge.
        const auto [end, error] = std::from_chars(now.data(), now.data() + std::min<std::size_t>(now.size(), 4), year);
        if (error == std::errc() && end == now.data() + 4 && (year < 1970 || year > 2200))
            return refuse("--now wants a year from 1970 to 2200, not " + now.substr(0, 4));
        options.now = platform::LocalDateTime::Parse(now);
        if (!options.now) return refuse("--now wants a local time as \"yyyy-MM-dd HH:mm:ss\", not \"" + now + "\"");
    }
    // Without this test an empty --data-dir would fall through to the default directory further
    // down.
    if (dataDirOption->count() > 0 && dataDir.empty()) return refuse("--data-dir wants a directory, not an empty text");
    if (!options.screenshot.empty()) {
        // A bare name such as "shot.png" has an empty parent, meaning the current directory, and
        // passes. "out/shot.png" needs "out" to exist already, and finding that out here saves
        // running a whole script first.
        const std::filesystem::path parent = std::filesystem::path(options.screenshot).parent_path();
        std::error_code ec;
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
            return refuse("--screenshot wants a file in an existing directory, not " + options.screenshot);
    }
    if (window && options.screenshot.empty()) { // a screenshot is drawn off-screen anyway
        // Only an explicit --window is refused for want of a display; the automatic choice is not
        // checked here.
        if (const std::string missing = app::GameWindow::missingDisplay(); !missing.empty()) return refuse(missing);
    }
    // A script's failure should fail whoever runs it; a player at the terminal reads the error line.
    options.strict = strict || (!lenient && (!options.script.empty() || !::isatty(STDIN_FILENO)));
    // The two flags cannot both be set, since --window excludes --console during parsing, so the
    // order of the tests does not matter.
    options.frontEnd = window    ? app::Application::FrontEndKind::Window
                       : console ? app::Application::FrontEndKind::Console
                                 : app::Application::FrontEndKind::Automatic;
    options.dataDir = dataDir.empty() ? app::Application::DefaultDataDir() : std::filesystem::path(dataDir);
    if (!prepareDataDir(options.dataDir)) return 2;
    // Listing needs the data directory settled above but no Application, so it returns before one
    // is built.
    if (notifications) return app::Application::ListNotifications(options.dataDir, std::cout);

    // The options are moved from here, so nothing after this line may read them.
    app::Application application(std::move(options));
    return application.run();
}

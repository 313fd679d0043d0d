#include "server/main/ConfigOptions.h"

#include "server/support/ConfigFile.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace server {

namespace {

std::optional<std::string> ConfigPath(const std::vector<std::string>& args) {
    std::optional<std::string> path;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--config" && i + 1 < args.size()) path = args[i + 1];
        else if (args[i].starts_with("--config=")) path = args[i].substr(9);
    }
    return path;
}

bool GivenOnCommandLine(const std::vector<std::string>& args, const std::string& key) {
    const std::string option = "--" + key;
    return std::any_of(args.begin(), args.end(),
                       [&](const std::string& arg) { return arg == option || arg.starts_with(option + "="); });
}

} // namespace

void ParseWithConfig(CLI::App& app, int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto path = ConfigPath(args);
    if (!path) {
        app.parse(argc, argv);
        return;
    }
    const ConfigFile file = ConfigFile::Read(*path);
    std::vector<std::string> fromFile;
    for (const auto& entry : file.entries()) {
        if (entry.key == "config" || entry.key == "help" || entry.key == "version")
            throw file.ErrorAt(entry, "\"" + entry.key + "\" is a command-line option only");
        if (entry.key == "admin-token")
            throw file.ErrorAt(entry, "the admin token is never written here: put it in a file readable by the server only "
                                      "and give that file as admin-token-file");
        if (!app.get_option_no_throw("--" + entry.key)) throw file.ErrorAt(entry, "unknown key \"" + entry.key + "\"");
        const std::string arg = "--" + entry.key + "=" + entry.value;
        // Each value is tried alone first, so a refusal names its line, not just the option.
        try {
            std::vector<std::string> probe{arg};
            app.parse(probe);
        } catch (const CLI::ParseError& error) {
            throw file.ErrorAt(entry, "bad value for \"" + entry.key + "\": " + error.what());
        }
        if (!GivenOnCommandLine(args, entry.key)) fromFile.push_back(arg);
    }
    // The file's options come first: options of the server itself precede any operator command.
    std::vector<std::string> all = std::move(fromFile);
    all.insert(all.end(), args.begin(), args.end());
    std::reverse(all.begin(), all.end());  // CLI11 takes a vector last argument first
    app.parse(all);
}

} // namespace server

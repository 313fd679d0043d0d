#pragma once
// Runs one of the Node scripts beside this file that drive the admin page in headless Chromium,
// for the C++ tests that set up what the browser sees and check what it did. Settings travel in
// the environment, not on a command line that any process can read.
#include "support/ConsoleRun.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace testbrowser {

class BrowserScript {
public:
    static constexpr int skipped = 77; // the script's status where Chromium cannot start

    static std::filesystem::path folder() { return std::filesystem::path(BRINDLE_SOURCE_DIR) / "tests" / "browser"; }
    static std::filesystem::path shots() { return std::filesystem::path(BRINDLE_BINARY_DIR) / "screenshots"; }

    // Why the scripts cannot run at all, or "" (scripts/bootstrap installs Node and playwright-core).
    static std::string MissingTools() {
        if (std::system("command -v node >/dev/null 2>&1") != 0) return "no node here: run scripts/bootstrap";
        if (!std::filesystem::exists(folder() / "node_modules" / "playwright-core"))
            return "playwright-core is not installed: run scripts/bootstrap (npm ci in tests/browser)";
        return {};
    }

    // Runs tests/browser/SCRIPT with these variables for at most 180 s: its exit status and all
    // it printed (its checks, or why it failed or was skipped).
    static testsupport::ConsoleRun Run(const std::string& script, const std::map<std::string, std::string>& environment) {
        std::string command;
        for (const auto& [name, value] : environment) command += name + "=" + Quoted(value) + " ";
        return testsupport::ConsoleRun::Shell(command + "timeout 180 node " + Quoted((folder() / script).string()) + " </dev/null");
    }

private:
    static std::string Quoted(const std::string& text) {
        std::string out = "'";
        for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }
};

} // namespace testbrowser

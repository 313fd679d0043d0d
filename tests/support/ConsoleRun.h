#pragma once
// A program run to its end through the shell: what it printed, standard error folded in, and
// its exit status. Brindle() runs the built game on a console script, as a player's script or
// CI would.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

struct ConsoleRun {
    int status = -1;                   // -1 when it could not start or did not exit by itself
    std::string out;

    // `commandLine` ends with its own redirections of standard input.
    static ConsoleRun Shell(const std::string& commandLine) {
        ConsoleRun run;
        FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
        if (!pipe) return run;
        std::array<char, 4096> buffer{};
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
        const int raw = ::pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return run;
    }

    // `brindle <arguments>` on `script` (written to folder/script.txt) with its data in
    // folder/data and nothing on standard input.
    static ConsoleRun Brindle(const std::string& arguments, const std::filesystem::path& folder, const std::string& script) {
        const auto file = folder / "script.txt";
        std::ofstream(file) << script;
        return Shell(std::string(BRINDLE_BINARY_DIR "/brindle ") + arguments + " --data-dir '" + (folder / "data").string() +
                     "' --script '" + file.string() + "' </dev/null");
    }
};

} // namespace testsupport

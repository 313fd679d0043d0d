// README.md as a newcomer reads it. Every fenced block that begins with a `$ ` prompt is run:
//  - a console block (`$ scripts/play --console ...` alone, then what the player types) is
//    played as pasted, on standard input, and must end with status 0 and no error line;
//  - any other block holds commands (`$ ...`) each followed by exactly what it prints, so a
//    figure it shows cannot go stale.
// `scripts/play` and `brindle-sim` stand for the built programs; the data and cache folders
// are fresh ones.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Command {
    int line = 0;                    // in README.md
    std::string text;                // after the prompt
    std::vector<std::string> lines;  // what follows it in the block
};

struct Block {
    std::vector<Command> commands;
};

std::vector<Block> promptBlocks(const fs::path& readme) {
    std::ifstream in(readme);
    std::vector<Block> blocks;
    bool inside = false, prompted = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.rfind("```", 0) == 0) {
            inside = !inside;
            prompted = false;
            continue;
        }
        if (!inside) continue;
        if (line.rfind("$ ", 0) == 0) {
            if (!prompted) blocks.emplace_back();
            prompted = true;
            blocks.back().commands.push_back({number, line.substr(2), {}});
        } else if (prompted) {
            blocks.back().commands.back().lines.push_back(line);
        }
    }
    return blocks;
}

bool isConsoleBlock(const Command& command) {
    return command.text.rfind("scripts/play ", 0) == 0 && command.text.find("--console") != std::string::npos &&
           command.text.find('|') == std::string::npos;
}

// The command with the built programs in place of the names a reader types.
std::string built(std::string text) {
    const std::string bin = BRINDLE_BINARY_DIR;
    for (const auto& [name, program] : {std::pair<std::string, std::string>{"scripts/play ", bin + "/brindle "},
                                        std::pair<std::string, std::string>{"brindle-sim ", bin + "/brindle-sim "}}) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + program.size())) {
            const bool startsWord = at == 0 || text[at - 1] == ' ';
            if (startsWord) text.replace(at, name.size(), program);
            else at += name.size() - program.size();
        }
    }
    return text;
}

class Readme : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("brindle-readme-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Run {
        int status = -1;
        std::string out, err;
    };
    // Runs `command` in bash (a pipeline fails when any part does), in a fresh home of its own.
    Run run(const std::string& command, const std::string& input, int n) {
        const fs::path home = dir / ("home" + std::to_string(n));
        fs::create_directories(home);
        std::ofstream(dir / "command.sh") << command << "\n";
        std::ofstream(dir / "input.txt") << input;
        const std::string shell = "cd '" + home.string() + "' && HOME='" + home.string() + "' XDG_DATA_HOME='" + home.string() +
                                  "/data' XDG_CACHE_HOME='" + home.string() + "/cache' bash -o pipefail '" + (dir / "command.sh").string() +
                                  "' <'" + (dir / "input.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
        Run result;
        FILE* pipe = ::popen(shell.c_str(), "r");
        if (!pipe) return result;
        std::array<char, 4096> buffer{};
        for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) result.out.append(buffer.data(), got);
        const int raw = ::pclose(pipe);
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream err(dir / "err.txt");
        result.err.assign(std::istreambuf_iterator<char>(err), {});
        return result;
    }
};

} // namespace

TEST_F(Readme, EveryConsoleBlockPlaysAsPastedAndEveryShownOutputIsWhatItsCommandPrints) {
    const std::vector<Block> blocks = promptBlocks(fs::path(BRINDLE_SOURCE_DIR) / "README.md");
    int consoleBlocks = 0, outputs = 0, n = 0;
    for (const Block& block : blocks) {
        for (const Command& command : block.commands) {
            SCOPED_TRACE("README.md:" + std::to_string(command.line) + ": " + command.text);
            std::string lines;
            for (const auto& line : command.lines) lines += line + "\n";
            if (isConsoleBlock(command)) {
                ++consoleBlocks;
                const Run played = run(built(command.text), lines, ++n);
                EXPECT_EQ(played.status, 0) << played.out << played.err;
                EXPECT_EQ(played.out.rfind("error ", 0), std::string::npos) << played.out;
                EXPECT_EQ(played.out.find("\nerror "), std::string::npos) << played.out;
            } else {
                ++outputs;
                const Run shown = run(built(command.text), "", ++n);
                EXPECT_EQ(shown.status, 0) << shown.err;
                EXPECT_EQ(shown.out, lines) << shown.err;
            }
        }
    }
    EXPECT_GE(consoleBlocks, 1) << "README.md plays a whole round";
    EXPECT_GE(outputs, 6) << "the console samples and the simulator's figures";
}

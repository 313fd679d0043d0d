// Reads every #include "..." of src/, server/ and tools/ and refuses one that points the wrong
// way against tests/layers/include-rules.txt. `include_direction ROOT` checks a tree;
// `include_direction --self-test` plants a wrong-way include in a scratch tree and expects it
// refused, so the checker itself cannot quietly pass everything.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Rules {
    std::map<std::string, std::set<std::string>> allowed; // folder -> folders and files it may include
};

// A rule reads `folder: word word`. The words after the colon are split at blanks and added to the
// folder's set, so two lines for one folder add up. Empty lines, lines starting with # and lines
// without a colon are passed over. A file that gives no rule at all fails like one that cannot be
// opened, since an empty table could judge nothing.
bool readRules(const fs::path& file, Rules& rules) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // The key is not trimmed: the folder must start the line and touch the colon, or it will
        // match no path.
        std::set<std::string>& uses = rules.allowed[line.substr(0, colon)];
        std::istringstream words(line.substr(colon + 1));
        for (std::string word; words >> word;) uses.insert(word);
    }
    return !rules.allowed.empty();
}

// The longest folder of the rules that `path` lies in; empty when none.
std::string folderOf(const Rules& rules, const std::string& path) {
    std::string best;
    // The slash keeps a folder `card` from claiming `cards/Rules.h`. The longest match wins, so
    // with both `online` and `online/wire` listed, `online/wire/A.h` belongs to `online/wire`.
    for (const auto& [folder, uses] : rules.allowed)
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    return best;
}

// The set may name the target's folder or the one included file, so a rule can open a single
// header without opening its whole folder. `from` must be a key of the rules, because at() throws
// otherwise; check() keeps to this by skipping files that no folder claims.
bool permitted(const Rules& rules, const std::string& from, const std::string& target, const std::string& included) {
    if (target == from) return true;
    const auto& uses = rules.allowed.at(from);
    return uses.count(target) > 0 || uses.count(included) > 0;
}

// The path of a `#include "path"` line.
bool quotedInclude(const std::string& line, std::string& path) {
    // Blanks may stand before the #, after it and before the quote, as the preprocessor allows. An
    // include in angle brackets returns false, and `path` is written only on success.
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return false;
    const std::size_t end = line.find('"', i + 1);
    if (end == std::string::npos) return false;
    path = line.substr(i + 1, end - i - 1);
    return true;
}

// Every wrong-way include below root, one line each: "file:line: folder may not include path".
std::vector<std::string> check(const fs::path& root, const Rules& rules) {
    std::vector<std::string> faults;
    for (const char* top : {"src", "server", "tools"}) {
        const fs::path base = root / top;
        if (!fs::exists(base)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // src/ files are named from src/; server/ and tools/ from the project root.
            const std::string rel = fs::relative(entry.path(), std::string(top) == "src" ? base : root).generic_string();
            const std::string from = folderOf(rules, rel);
            // Without a rule line there is no set to judge the file by, so the file itself becomes
            // the fault and its includes are not read.
            if (from.empty()) {
                faults.push_back(rel + ": its folder has no line in include-rules.txt");
                continue;
            }
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::string included;
                if (!quotedInclude(line, included)) continue;
                const std::string where = rel + ":" + std::to_string(number) + ": ";
                // This comes before the folder look-up because folderOf compares text:
                // `cards/../table/X.h` would otherwise count as a file of cards.
                if (included.find("..") != std::string::npos) {
                    faults.push_back(where + "includes stay rooted at src/, not \"" + included + "\"");
                    continue;
                }
                if (included.find('/') == std::string::npos) continue; // a file beside it
                const std::string target = folderOf(rules, included);
                if (target.empty()) {
                    faults.push_back(where + "\"" + included + "\" is in no folder of include-rules.txt");
                } else if (!permitted(rules, from, target, included)) {
                    faults.push_back(where + from + " may not include " + included);
                }
            }
        }
    }
    std::sort(faults.begin(), faults.end());
    return faults;
}

// Returns the exit status: 0 when no fault was found, 1 when there are faults, 2 when the rules
// could not be read.
int checkTree(const fs::path& root, const fs::path& rulesFile) {
    Rules rules;
    if (!readRules(rulesFile, rules)) {
        std::cerr << "include_direction: cannot read " << rulesFile << "\n";
        return 2;
    }
    const auto faults = check(root, rules);
    for (const auto& fault : faults) std::cout << fault << "\n";
    std::cout << (faults.empty() ? "every include points down the layers\n"
                                 : std::to_string(faults.size()) + " include(s) point the wrong way\n");
    return faults.empty() ? 0 : 1;
}

int selfTest(const fs::path& rulesFile) {
    Rules rules;
    if (!readRules(rulesFile, rules)) return 2;
    // The process id keeps runs at the same time apart, and the removal below clears what an
    // earlier run with the same id may have left.
    const fs::path scratch = fs::temp_directory_path() / ("include-direction-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "src/cards");
    fs::create_directories(scratch / "src/table");
    // Each temporary stream closes at the end of its statement, so the text is in the file before
    // check() reads it. The real rules are used here, so they must let table include cards but not
    // the reverse.
    std::ofstream(scratch / "src/table/OfflineTable.h") << "#include \"cards/Cards.h\"\n";
    std::ofstream(scratch / "src/cards/Cards.h") << "#include <vector>\n";
    const bool cleanPasses = check(scratch, rules).empty();
    std::ofstream(scratch / "src/cards/Rules.h") << "#pragma once\n#include \"table/OfflineTable.h\"\n";
    const auto faults = check(scratch, rules);
    fs::remove_all(scratch);
    // The planted include stands on the second line of its file, hence the `:2:`. Asking for
    // exactly one fault also shows that the two files from the first pass are still accepted.
    const bool plantedFails = faults.size() == 1 && faults[0] == "cards/Rules.h:2: cards may not include table/OfflineTable.h";
    std::cout << "a clean tree passes: " << (cleanPasses ? "yes" : "NO") << "\n"
              << "cards including the table is refused: " << (plantedFails ? "yes" : "NO") << "\n";
    return cleanPasses && plantedFails ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const fs::path rulesFile = fs::path(BRINDLE_SOURCE_DIR) / "tests/layers/include-rules.txt";
    if (argc == 2 && std::string(argv[1]) == "--self-test") return selfTest(rulesFile);
    // The rules come from the source directory even when another root is given. Any argument count
    // other than one checks the source directory itself.
    return checkTree(argc == 2 ? fs::path(argv[1]) : fs::path(BRINDLE_SOURCE_DIR), rulesFile);
}

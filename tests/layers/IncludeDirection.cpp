// Checks every file of src/, server/ and tools/ (whatever its extension) against cmake/layers.txt,
// the file CMake builds the layer libraries from: each include, in quotes or angle brackets, with
// comments or line continuations inside the directive, must reach a folder its target may use; a
// computed include (`#include NAME`) cannot be checked and is refused; and a forward declaration
// of a class that only a forbidden folder defines is refused, since it names that layer as surely
// as an include does.
//
//   include_direction [ROOT]            checks a tree (the project by default)
//   include_direction --self-test       plants each known bypass in a scratch tree, expects each refused
//   include_direction --links FILE      holds the link lines CMake made (FILE) to the layers file
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Layers {
    std::map<std::string, std::string> targetOf;                   // folder -> target
    std::map<std::string, std::set<std::string>> uses;             // target -> targets and headers it may use
    std::set<std::string> roots;                                   // first words of our include paths
};

bool readLayers(const fs::path& file, Layers& layers) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::istringstream head(line.substr(0, colon));
        std::string target, folder;
        if (!(head >> target >> folder)) continue;
        layers.targetOf[folder] = target;
        layers.roots.insert(folder.substr(0, folder.find('/')));
        std::set<std::string>& uses = layers.uses[target];
        std::istringstream words(line.substr(colon + 1));
        for (std::string word; words >> word;) uses.insert(word);
    }
    return !layers.targetOf.empty();
}

// The longest folder of the layers that `path` lies in; empty when none.
std::string folderOf(const Layers& layers, const std::string& path) {
    std::string best;
    for (const auto& [folder, target] : layers.targetOf)
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    return best;
}

// May code of folder `from` use the file `path` (named as an include names it)?
bool permitted(const Layers& layers, const std::string& from, const std::string& path) {
    const std::string folder = folderOf(layers, path);
    if (folder.empty()) return false;
    const std::string& source = layers.targetOf.at(from);
    const std::string& target = layers.targetOf.at(folder);
    const auto& uses = layers.uses.at(source);
    return target == source || uses.count(target) > 0 || uses.count(path) > 0;
}

// The text with comments blanked (newlines kept, so lines keep their numbers). `literals` also
// blanks what string and character literals hold, for reading declarations.
std::string withoutComments(const std::string& text, bool literals) {
    std::string out = text;
    const std::size_t n = text.size();
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    for (std::size_t i = 0; i < n;) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            std::size_t end = i;
            while (end < n && text[end] != '\n') end += (text[end] == '\\' && end + 1 < n) ? 2 : 1;
            blank(i, end);
            i = end;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            const std::size_t close = text.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? n : close + 2;
            blank(i, end);
            i = end;
        } else if (c == 'R' && i + 1 < n && text[i + 1] == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
            const std::size_t open = text.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const std::size_t at = text.find(close, open);
            const std::size_t end = at == std::string::npos ? n : at + close.size();
            if (literals) blank(i + 2, end - 1);
            i = end;
        } else if (c == '"' || (c == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]))))) {
            // A quote after a letter or digit is a digit separator (1'000), not a literal.
            std::size_t end = i + 1;
            while (end < n && text[end] != c && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, n);
            if (literals) blank(i + 1, end - 1);
            i = end;
        } else {
            ++i;
        }
    }
    return out;
}

struct Directive {
    int line;
    std::string text; // after '#', continuations joined
};

std::vector<Directive> directives(const std::string& code) {
    std::vector<Directive> found;
    std::istringstream in(code);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const int first = number;
        while (!line.empty() && line.back() == '\\') {
            line.pop_back();
            std::string more;
            if (!std::getline(in, more)) break;
            ++number;
            line += more;
        }
        const auto i = line.find_first_not_of(" \t");
        if (i != std::string::npos && line[i] == '#') found.push_back({first, line.substr(i + 1)});
    }
    return found;
}

// Identifiers, "::" and single characters of the declaration text.
std::vector<std::string> tokens(const std::string& bare) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < bare.size();) {
        const unsigned char c = static_cast<unsigned char>(bare[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (std::isalnum(c) || c == '_') {
            std::size_t end = i;
            while (end < bare.size() && (std::isalnum(static_cast<unsigned char>(bare[end])) || bare[end] == '_')) ++end;
            out.push_back(bare.substr(i, end - i));
            i = end;
        } else if (c == ':' && i + 1 < bare.size() && bare[i + 1] == ':') {
            out.emplace_back("::");
            i += 2;
        } else {
            out.emplace_back(1, bare[i]);
            ++i;
        }
    }
    return out;
}

struct ClassNames {
    std::vector<std::string> defined;                   // class X {, class X : Base {, class X final {
    std::vector<std::pair<std::string, int>> declared;  // class X; or class X& in a declaration (name, line)
};

ClassNames classNames(const std::string& bare) {
    // Preprocessor lines are not declarations.
    std::istringstream in(bare);
    std::vector<int> lineOf; // token index -> line, filled below
    ClassNames names;
    std::vector<std::string> all;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const auto i = line.find_first_not_of(" \t");
        if (i != std::string::npos && line[i] == '#') continue;
        for (auto& token : tokens(line)) {
            all.push_back(std::move(token));
            lineOf.push_back(number);
        }
    }
    for (std::size_t i = 0; i + 2 < all.size(); ++i) {
        if (all[i] != "class" && all[i] != "struct" && all[i] != "union") continue;
        if (i > 0 && all[i - 1] == "enum") continue;
        const std::string& name = all[i + 1];
        if (!(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) continue;
        std::size_t next = i + 2;
        // "class X;", or X named in place in a declaration: "void Seat(class X& x)", "struct X* p".
        const std::string& after = all[next];
        const bool word = std::isalpha(static_cast<unsigned char>(after[0])) || after[0] == '_';
        if (after == ";" || after == "*" || after == "&" || (word && after != "final")) {
            names.declared.emplace_back(name, lineOf[i]);
            continue;
        }
        if (all[next] == "final") ++next;
        if (next >= all.size()) continue;
        if (all[next] == "{") {
            names.defined.push_back(name);
        } else if (all[next] == ":") {
            for (std::size_t k = next + 1; k < all.size() && all[k] != ";" && all[k] != ")"; ++k)
                if (all[k] == "{") {
                    names.defined.push_back(name);
                    break;
                }
        }
    }
    return names;
}

struct Source {
    std::string rel;    // named as an include names it
    std::string folder; // its folder of the layers; empty when none
    std::string text;
};

std::vector<Source> sources(const fs::path& root, const Layers& layers) {
    std::vector<Source> found;
    for (const char* top : {"src", "server", "tools"}) {
        const fs::path base = root / top;
        if (!fs::exists(base)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.find('\0') != std::string::npos) continue; // a picture or a sound, not code
            // src/ files are named from src/; server/ and tools/ from the project root.
            std::string rel = fs::relative(entry.path(), std::string(top) == "src" ? base : root).generic_string();
            std::string folder = folderOf(layers, rel);
            found.push_back({std::move(rel), std::move(folder), std::move(text)});
        }
    }
    return found;
}

// Every fault below root, one line each, "file:line: what".
std::vector<std::string> check(const fs::path& root, const Layers& layers) {
    std::vector<std::string> faults;
    const auto files = sources(root, layers);
    std::map<std::string, std::vector<std::string>> definedIn; // class name -> files defining it
    std::vector<ClassNames> names;
    for (const auto& file : files) {
        names.push_back(classNames(withoutComments(file.text, true)));
        for (const auto& name : names.back().defined) definedIn[name].push_back(file.rel);
    }
    for (std::size_t f = 0; f < files.size(); ++f) {
        const Source& file = files[f];
        if (file.folder.empty()) {
            faults.push_back(file.rel + ": its folder has no line in layers.txt");
            continue;
        }
        for (const auto& directive : directives(withoutComments(file.text, false))) {
            // "include", "include_next", or "include" glued to its path ("#include<x>").
            const auto at = directive.text.find_first_not_of(" \t");
            if (at == std::string::npos || directive.text.compare(at, 7, "include") != 0) continue;
            std::size_t after = at + 7;
            if (directive.text.compare(after, 5, "_next") == 0) after += 5;
            if (after < directive.text.size() && (std::isalnum(static_cast<unsigned char>(directive.text[after])) || directive.text[after] == '_')) continue;
            const std::string where = file.rel + ":" + std::to_string(directive.line) + ": ";
            const auto start = directive.text.find_first_not_of(" \t", after);
            const char open = start == std::string::npos ? '\0' : directive.text[start];
            const auto end = open == '"' ? directive.text.find('"', start + 1) : open == '<' ? directive.text.find('>', start + 1) : std::string::npos;
            if (end == std::string::npos) {
                std::string rest = start == std::string::npos ? "" : directive.text.substr(start);
                while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
                faults.push_back(where + "a computed include (#include " + rest + ") cannot be checked");
                continue;
            }
            const std::string included = directive.text.substr(start + 1, end - start - 1);
            if (included.find("..") != std::string::npos) {
                faults.push_back(where + "includes stay rooted at src/, not \"" + included + "\"");
                continue;
            }
            if (included.find('/') == std::string::npos) continue; // a file beside it, or a system header
            if (open == '<' && layers.roots.count(included.substr(0, included.find('/'))) == 0) continue; // a system header
            if (folderOf(layers, included).empty()) {
                faults.push_back(where + "\"" + included + "\" is in no folder of layers.txt");
            } else if (!permitted(layers, file.folder, included)) {
                faults.push_back(where + file.folder + " may not include " + included);
            }
        }
        for (const auto& [name, line] : names[f].declared) {
            const auto defined = definedIn.find(name);
            if (defined == definedIn.end()) continue; // a class of a library, or of nowhere
            const auto& at = defined->second;
            if (std::any_of(at.begin(), at.end(), [&](const std::string& path) { return permitted(layers, file.folder, path); })) continue;
            faults.push_back(file.rel + ":" + std::to_string(line) + ": " + file.folder + " may not name " + name +
                             ", a class of " + folderOf(layers, at.front()));
        }
    }
    std::sort(faults.begin(), faults.end());
    return faults;
}

int checkTree(const fs::path& root, const Layers& layers) {
    const auto faults = check(root, layers);
    for (const auto& fault : faults) std::cout << fault << "\n";
    std::cout << (faults.empty() ? "every include points down the layers\n"
                                 : std::to_string(faults.size()) + " place(s) break the layers\n");
    return faults.empty() ? 0 : 1;
}

bool selfTestLinks(const Layers& layers);

// Each way an include or a name could slip past a simpler checker, planted in cards/ (which may
// use nothing) of a scratch tree whose table/ defines OfflineTable; each must be refused alone.
int selfTest(const Layers& layers) {
    struct Case {
        const char* what;
        const char* file;
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"a quoted include", "cards/Rules.h", "#pragma once\n#include \"table/OfflineTable.h\"\n",
         "cards/Rules.h:2: cards may not include table/OfflineTable.h"},
        {"an angle-bracket include", "cards/Rules.h", "#include <vector>\n#include <table/OfflineTable.h>\n",
         "cards/Rules.h:2: cards may not include table/OfflineTable.h"},
        {"a forward declaration used in a signature", "cards/Rules.h",
         "namespace table { class OfflineTable; }\nint Seats(const table::OfflineTable& table);\n",
         "cards/Rules.h:1: cards may not name OfflineTable, a class of table"},
        {"a class named in place in a signature", "cards/Rules.h", "#include <vector>\nint Seats(const class OfflineTable& table);\n",
         "cards/Rules.h:2: cards may not name OfflineTable, a class of table"},
        {"an include in a .inl file", "cards/Rules.inl", "\n#include \"table/OfflineTable.h\"\n",
         "cards/Rules.inl:2: cards may not include table/OfflineTable.h"},
        {"a computed include", "cards/Rules.h", "#define TABLE \"table/OfflineTable.h\"\n#include TABLE\n",
         "cards/Rules.h:2: a computed include (#include TABLE) cannot be checked"},
        {"a comment inside the directive", "cards/Rules.h", "#include /*x*/ \"table/OfflineTable.h\"\n",
         "cards/Rules.h:1: cards may not include table/OfflineTable.h"},
        {"a comment before the keyword and a line continuation", "cards/Rules.cpp", "# /* c */ include \\\n  <table/OfflineTable.h>\n",
         "cards/Rules.cpp:1: cards may not include table/OfflineTable.h"},
    };
    const fs::path scratch = fs::temp_directory_path() / ("include-direction-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "src/cards");
    fs::create_directories(scratch / "src/table");
    std::ofstream(scratch / "src/table/OfflineTable.h") << "#include \"cards/Cards.h\"\nnamespace table {\nclass OfflineTable final : public Seat {\n};\n}\n";
    // cards naming its own classes and a library's, a commented-out include, one in a string and a
    // template parameter that shares a name with the table's class: still clean.
    std::ofstream(scratch / "src/cards/Cards.h") << "#include <vector>\n// #include \"table/OfflineTable.h\"\nstruct Seat {};\nclass Seat;\nstruct SDL_Window;\n"
                                                    "const char* text = \"#include <table/OfflineTable.h>\";\n"
                                                    "template <class OfflineTable, class U = int> int Count();\n";
    bool ok = true;
    const auto clean = check(scratch, layers);
    std::cout << "a clean tree passes: " << (clean.empty() ? "yes" : "NO") << "\n";
    for (const auto& fault : clean) std::cout << "  " << fault << "\n";
    ok = ok && clean.empty();
    for (const Case& c : cases) {
        const fs::path planted = scratch / "src" / c.file;
        std::ofstream(planted) << c.text;
        const auto faults = check(scratch, layers);
        fs::remove(planted);
        const bool refused = faults.size() == 1 && faults[0] == c.fault;
        std::cout << c.what << " is refused: " << (refused ? "yes" : "NO") << "\n";
        if (!refused)
            for (const auto& fault : faults) std::cout << "  " << fault << "\n";
        ok = ok && refused;
    }
    fs::remove_all(scratch);
    return ok && selfTestLinks(layers) ? 0 : 1;
}

// `text` holds "target: linked;targets" lines, as CMake wrote them: each layer target must link
// only the targets its line of layers.txt names (or that own a header it names) and no other
// target of ours (the union brindle_game would smuggle the whole game in), and every layer
// target must have been made.
std::vector<std::string> linkFaults(const std::string& text, const Layers& layers) {
    std::map<std::string, std::set<std::string>> linked;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::set<std::string>& into = linked[line.substr(0, colon)];
        std::string rest = line.substr(colon + 1);
        std::replace(rest.begin(), rest.end(), ';', ' ');
        std::istringstream words(rest);
        for (std::string word; words >> word;)
            if (word.rfind("brindle", 0) == 0) into.insert(word);
    }
    std::vector<std::string> faults;
    for (const auto& [target, uses] : layers.uses) {
        if (!linked.count(target)) {
            faults.push_back(target + ": in layers.txt but not made by CMake");
            continue;
        }
        std::set<std::string> allowed;
        for (const auto& use : uses) {
            if (layers.uses.count(use)) allowed.insert(use);
            else if (const auto folder = folderOf(layers, use); !folder.empty()) allowed.insert(layers.targetOf.at(folder));
        }
        for (const auto& link : linked.at(target))
            if (!allowed.count(link)) faults.push_back(target + " links " + link + ", which its line of layers.txt does not name");
    }
    return faults;
}

int checkLinks(const fs::path& file, const Layers& layers) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "include_direction: cannot read " << file << "\n";
        return 2;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto faults = linkFaults(text, layers);
    for (const auto& fault : faults) std::cout << fault << "\n";
    std::cout << (faults.empty() ? "the link lines agree with layers.txt\n"
                                 : std::to_string(faults.size()) + " link(s) disagree with layers.txt\n");
    return faults.empty() ? 0 : 1;
}

// The link check refuses a link its line does not name, and a target CMake did not make.
bool selfTestLinks(const Layers& layers) {
    std::string agreeing;
    for (const auto& [target, uses] : layers.uses) {
        agreeing += target + ":";
        for (const auto& use : uses)
            if (layers.uses.count(use)) agreeing += use + ";";
        agreeing += "Threads::Threads\n";
    }
    const bool agrees = linkFaults(agreeing, layers).empty();
    const auto extra = linkFaults(agreeing + "brindle_cards: brindle_table;brindle_game\n", layers);
    const bool extraRefused = extra == std::vector<std::string>{
        "brindle_cards links brindle_game, which its line of layers.txt does not name",
        "brindle_cards links brindle_table, which its line of layers.txt does not name"};
    std::string missing = agreeing;
    const auto cards = missing.find("brindle_cards:");
    missing.erase(cards, missing.find('\n', cards) + 1 - cards);
    const bool missingRefused = linkFaults(missing, layers) == std::vector<std::string>{"brindle_cards: in layers.txt but not made by CMake"};
    std::cout << "link lines that agree pass: " << (agrees ? "yes" : "NO") << "\n"
              << "a link the layers do not allow is refused: " << (extraRefused ? "yes" : "NO") << "\n"
              << "a layer CMake did not make is refused: " << (missingRefused ? "yes" : "NO") << "\n";
    return agrees && extraRefused && missingRefused;
}

} // namespace

int main(int argc, char** argv) {
    const fs::path layersFile = fs::path(BRINDLE_SOURCE_DIR) / "cmake/layers.txt";
    Layers layers;
    if (!readLayers(layersFile, layers)) {
        std::cerr << "include_direction: cannot read " << layersFile << "\n";
        return 2;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--self-test") return selfTest(layers);
    if (args.size() == 2 && args[0] == "--links") return checkLinks(args[1], layers);
    return checkTree(args.size() == 1 ? fs::path(args[0]) : fs::path(BRINDLE_SOURCE_DIR), layers);
}

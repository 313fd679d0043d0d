// Every class-wide value in src/ is declared through state::ClassWide (or Property, its form with
// a correcting setter), so the reset between tests reaches it. This reads the sources: a value
// declared as a plain `static` fails here, naming file and line, before it can leak between tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
// GCC 12 reports a false -Wmaybe-uninitialized inside its own <regex> (std::function in regex_automaton).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Outside the mechanism on purpose, each for its reason.
struct Exemption {
    const char* path; // a folder (ending in "/") or a file of src/, and the name when a file
    const char* name;
};
constexpr Exemption Exemptions[] = {
    {"state/", ""},                                // the registry itself
    {"platform/engine/", ""},                      // the engine's own: the running engine, the log, the failure policy
    {"platform/AudioSource.cpp", "counter"},       // sound player ids, never to be given twice
    {"platform/ServiceSlotDefinitions.h", "current"}, // device slots: emptied by ServiceSlots::ResetAll
    {"platform/ServiceSlots.cpp", "slots"},
    {"platform/CurlHttpClient.cpp", "once"},       // the library's global set-up, once per process
    {"frontends/sdl/SdlRuntime.cpp", "count"},     // how many hold SDL open: a reset would close it under them
    {"frontends/sdl/TextureCache.cpp", "serial"},  // texture ids, never to be given twice
    {"profile/LocalPlayer.h", "isLoggedIn"},       // holds nothing: reads and writes _fbLoginState
};

// Template arguments removed, so `std::function<void()>` does not read as a function.
std::string withoutTemplateArguments(const std::string& text) {
    std::string out;
    int depth = 0;
    for (char c : text) {
        if (c == '<') ++depth;
        else if (c == '>' && depth > 0) --depth;
        else if (depth == 0) out += c;
    }
    return out;
}

struct Finding {
    int line;
    std::string name;
};

// The class-wide or function-local static variables of one source text not declared through
// the mechanism.
std::vector<Finding> plainStatics(const std::string& text) {
    static const std::regex declaration(R"(^\s*(?:static|thread_local)\s+(?:inline\s+|thread_local\s+)*([^=;{]*))");
    static const std::regex mechanism(R"(^(?:state::ClassWide<|Property<))");
    static const std::regex constant(R"(^(?:constexpr|const|consteval)\b)");
    static const std::regex lastName(R"(([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)?$)");
    std::vector<Finding> found;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, declaration)) continue;
        const std::string head = m[1].str();
        if (std::regex_search(head, constant) || std::regex_search(head, mechanism)) continue;
        const std::string plain = withoutTemplateArguments(head);
        if (plain.find('(') != std::string::npos) continue; // a function
        std::smatch name;
        if (!std::regex_search(plain, name, lastName)) continue;
        found.push_back({number, name[1].str()});
    }
    return found;
}

bool exempt(const std::string& path, const std::string& name) {
    for (const Exemption& e : Exemptions) {
        const std::string where = e.path;
        if (where.back() == '/' ? path.rfind(where, 0) == 0 : path == where && name == e.name) return true;
    }
    return false;
}

TEST(ClassWideDeclarations, TheScanTellsAPlainStaticFromTheMechanism) {
    struct Case {
        const char* text;
        const char* flagged; // the name found, or "" for none
    };
    const Case cases[] = {
        {"    static inline int LoginCount = 0;", "LoginCount"},
        {"    static inline std::string name;", "name"},
        {"    static inline std::function<void(const std::string&)> hook;", "hook"},
        {"    static Engine* current_;", "current_"},
        {"    static std::shared_ptr<RandomSource> source = make();", "source"},
        {"    static inline GeneralFX* instance = nullptr; // the running scene's service", "instance"},
        {"    static int table[4];", "table"},
        {"    static inline state::ClassWide<int> LoginCount = 0;", ""},
        {"    static inline Property<std::int64_t, &NotBelowZero> balance;", ""},
        {"    static constexpr int Limit = 3;", ""},
        {"    static const char* const names[] = {\"2\"};", ""},
        {"    static void Reset();", ""},
        {"    static std::shared_ptr<Element> Create(std::string name = \"Element\");", ""},
        {"    static_assert(sizeof(int) == 4);", ""},
        {"    return static_cast<int>(x);", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = plainStatics(c.text);
        if (*c.flagged == '\0') EXPECT_TRUE(found.empty()) << found.front().name;
        else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found.front().name, c.flagged);
        }
    }
}

TEST(ClassWideDeclarations, EveryClassWideValueOfTheGameIsDeclaredThroughTheMechanism) {
    const fs::path src = fs::path(BRINDLE_SOURCE_DIR) / "src";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string path = fs::relative(entry.path(), src).generic_string();
        for (const Finding& f : plainStatics(text))
            if (!exempt(path, f.name))
                ADD_FAILURE() << "src/" << path << ":" << f.line << ": `" << f.name
                              << "` is class-wide but not a state::ClassWide, so no reset reaches it";
    }
    EXPECT_GT(files, 100) << "the sources were not found under " << src;
}

} // namespace

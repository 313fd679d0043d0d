/*
 * Turns config text into entries in file order, each with the line it came from, and stops with a
 * ConfigError at the first faulty line. Read loads the whole file and leaves the syntax to Parse;
 * ErrorAt lets a caller report a fault in an entry later, in the same form.
 */
#include "server/support/ConfigFile.h"

#include "server/support/TextRules.h"

#include <fstream>
#include <sstream>

namespace server {

namespace {

bool IsKey(std::string_view key) {
    if (key.empty() || key.front() == '-') return false;
    for (const char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

} // namespace

ConfigFile ConfigFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.filename().string());
}

ConfigFile ConfigFile::Parse(std::string_view text, std::string name) {
    ConfigFile file;
    file.name_ = std::move(name);
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Without a final newline `end` is npos and substr takes the rest, so the last line needs
        // none.
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        const std::string_view line = TextRules::Trimmed(raw);
        if (line.empty() || line.front() == '#') continue;
        const auto where = file.name_ + ":" + std::to_string(number) + ": ";
        // Only the first = splits: "a = b=c" gives key "a" and value "b=c".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) throw ConfigError(where + "expected key = value");
        const std::string key(TextRules::Trimmed(line.substr(0, equals)));
        std::string_view value = TextRules::Trimmed(line.substr(equals + 1));
        if (!IsKey(key)) throw ConfigError(where + "\"" + key + "\" is not a key (lower-case letters, digits and -)");
        // Two characters at least, so that a lone quote is not taken for both ends. Trimming came
        // before, so spaces inside the quotes stay.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        else if (value.find('"') != std::string_view::npos) throw ConfigError(where + "a quoted value must be quoted whole");
        for (const auto& earlier : file.entries_)
            if (earlier.key == key)
                throw ConfigError(where + "\"" + key + "\" given twice (first on line " + std::to_string(earlier.line) + ")");
        file.entries_.push_back({key, std::string(value), number});
    }
    return file;
}

ConfigError ConfigFile::ErrorAt(const Entry& entry, std::string_view message) const {
    return ConfigError(name_ + ":" + std::to_string(entry.line) + ": " + std::string(message));
}

} // namespace server

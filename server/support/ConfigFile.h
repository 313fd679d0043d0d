#pragma once
// brindle-server's config file: one `key = value` a line, `#` lines and blank lines ignored.
// A key is a long option's name without its dashes; a value may be put in double quotes.
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// A fault in the file, its text already saying "NAME:LINE: ...".
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConfigFile {
public:
    struct Entry {
        std::string key;
        std::string value;
        int line = 0;
    };

    // Throws ConfigError when the file cannot be read or a line is not `key = value`.
    static ConfigFile Read(const std::filesystem::path& path);
    // `name` is what errors call the file (its file name, as an operator would look for it).
    static ConfigFile Parse(std::string_view text, std::string name);

    std::span<const Entry> entries() const { return entries_; }
    // "brindle-server.conf:2: " + message, as a ConfigError.
    ConfigError ErrorAt(const Entry& entry, std::string_view message) const;

private:
    std::string name_;
    std::vector<Entry> entries_;
};

} // namespace server

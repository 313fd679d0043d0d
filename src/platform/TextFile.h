#pragma once
// Whole-file reads of small text files (an old installation's preferences, system tables).
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class TextFile {
public:
    // The file's bytes as they are; nullopt when it is missing, a directory or unreadable.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);
};

} // namespace platform

#include "platform/TextFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

std::optional<std::string> TextFile::ReadAll(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Read to the end rather than trusting the size: files under /proc report none.
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

} // namespace platform

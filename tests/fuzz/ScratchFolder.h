#pragma once
// A folder of this process's own under the temporary directory, removed when the run ends;
// a run that crashes leaves it beside the input that crashed it.
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzz {

inline const std::filesystem::path& ScratchFolder() {
    static const struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() / ("brindle-fuzz-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

} // namespace fuzz

// The admin token file as the server reads it at start: a token it accepts is one line without
// surrounding white space, and a file or a token it refuses is refused with a message that never
// quotes it.
#include "fuzz/FuzzSupport.h"
#include "server/admin/AdminToken.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto file = std::filesystem::temp_directory_path() / ("brindle-fuzz-admin-token-" + std::to_string(::getpid()));
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        const std::string token = server::AdminToken::FromFile(file);
        FUZZ_CHECK(!token.empty());
        FUZZ_CHECK(token.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(token.find_first_of(" \t") != 0 && token.find_last_of(" \t") != token.size() - 1);
        FUZZ_CHECK(fuzz::Text(data, size).find(token) != std::string_view::npos);
        // The length check names the length, never the token.
        try {
            server::AdminToken::Check(token);
        } catch (const std::runtime_error& tooShort) {
            const std::string message = tooShort.what();
            const std::string head = "the admin token is too short: it needs at least 32 characters, this one has ";
            const std::string tail = " (make one with: head -c 32 /dev/urandom | base64)";
            FUZZ_CHECK(message.size() > head.size() + tail.size() && message.starts_with(head) && message.ends_with(tail));
            const std::string count = message.substr(head.size(), message.size() - head.size() - tail.size());
            FUZZ_CHECK(count.find_first_not_of("0123456789") == std::string::npos);
        }
    } catch (const std::runtime_error& refused) {
        const std::string message = refused.what();
        const std::string at = "the admin token file " + file.string();
        FUZZ_CHECK(message == at + " holds no token" || message == at + " holds more than one line");
    }
    return 0;
}

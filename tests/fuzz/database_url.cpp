// The server's --db addresses: an address is PostgreSQL's or names an absolute SQLite file, and
// anything else is refused with std::invalid_argument, never another exception.
#include "fuzz/FuzzSupport.h"
#include "server/storage/DatabaseUrl.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view url = fuzz::Text(data, size);
    const bool postgres = server::DatabaseUrl::IsPostgres(url);
    try {
        const auto path = server::DatabaseUrl::SqlitePath(url);
        FUZZ_CHECK(!postgres);
        FUZZ_CHECK(path.is_absolute());
        FUZZ_CHECK(path.string().find('\0') == std::string::npos);
        FUZZ_CHECK(!path.filename().empty() && path.filename() != "." && path.filename() != ".."); // a file, not a folder
        FUZZ_CHECK(server::DatabaseUrl::SqlitePath("sqlite://" + path.string()) == path);
    } catch (const std::invalid_argument&) {
        // refused, as promised
    }
    return 0;
}

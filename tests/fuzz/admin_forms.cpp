// The admin page's form bodies and its session cookie, as the page reads them: the fields of a
// form, written back encoded, read the same, and a cookie's value is one the header holds.
// The input is the cookie's name, a line break, the Cookie header, a line break and the body.
#include "fuzz/FuzzSupport.h"
#include "server/admin/FormBody.h"

namespace {

std::string Encoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out += static_cast<char>(c);
        else out += {'%', hex[c >> 4], hex[c & 15]};
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::Parts(fuzz::Text(data, size), 3);
    const std::string& name = parts[0];
    const std::string& header = parts[1];
    const std::string& body = parts[2];

    const auto fields = server::FormBody::Parse(body);
    std::string written;
    for (const auto& [field, value] : fields) written += (written.empty() ? "" : "&") + Encoded(field) + "=" + Encoded(value);
    FUZZ_CHECK(server::FormBody::Parse(written) == fields);

    const std::string cookie = server::FormBody::Cookie(header, name);
    FUZZ_CHECK(cookie.find(';') == std::string::npos);
    FUZZ_CHECK(cookie.empty() || header.find(name + "=" + cookie) != std::string::npos);
    // A cookie set among others reads back whole, whatever stands around it.
    if (!name.empty() && name != "a" && name != "b" && name.find_first_of("=; \t") == std::string::npos && cookie.find_first_of(" \t") == std::string::npos)
        FUZZ_CHECK(server::FormBody::Cookie("a=1; " + name + "=" + cookie + " ;b=" + cookie, name) == cookie);
    return 0;
}

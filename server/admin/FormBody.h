#pragma once
// The fields of an application/x-www-form-urlencoded body (what an HTML form posts), and the
// cookies of a request's Cookie header.
#include <map>
#include <string>
#include <string_view>

namespace server {

class FormBody {
public:
    // name -> value, "+" and %XX decoded; the first of repeated names wins. A malformed %
    // sequence stays as written.
    static std::map<std::string, std::string> Parse(std::string_view body);
    // The value of one cookie of a Cookie header, "" when absent.
    static std::string Cookie(std::string_view header, std::string_view name);
};

} // namespace server

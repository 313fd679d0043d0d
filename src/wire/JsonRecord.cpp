#include "wire/JsonRecord.h"

namespace wire::json_detail {

std::string ReadError::message() const {
    if (path.empty()) return "expected " + expected;
    return "member '" + path.substr(path.front() == '.' ? 1 : 0) + "': expected " + expected;
}

Json parse(std::string_view text, std::string& error) {
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) error = unreadable;
    return json;
}

std::string dump(const Json& json) {
    // Texts that are not valid UTF-8 are written with replacement characters rather than throwing.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace wire::json_detail

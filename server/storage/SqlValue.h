#pragma once
// A value bound to or read from a SQL statement: NULL, a 64-bit integer or a text.
#include <cstdint>
#include <string>
#include <variant>

namespace server {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

} // namespace server

/*
 * Reads a row's values by column position and converts them on request; a position beyond the row
 * throws std::out_of_range.
 */
#include "server/storage/SqlRow.h"

#include <stdexcept>

namespace server {

bool SqlRow::IsNull(std::size_t column) const {
    return std::holds_alternative<std::nullptr_t>(values_.at(column));
}

// NULL and a stored 0 look alike here, and IsNull tells them apart. A text throws even when it
// holds digits such as "12".
std::int64_t SqlRow::Int(std::size_t column) const {
    const SqlValue& value = values_.at(column);
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    if (std::holds_alternative<std::nullptr_t>(value)) return 0;
    throw std::logic_error("column " + std::to_string(column) + " holds a text, not an integer");
}

std::string SqlRow::Text(std::size_t column) const {
    const SqlValue& value = values_.at(column);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    return {};
}

} // namespace server

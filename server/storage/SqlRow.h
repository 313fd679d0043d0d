#pragma once
// One row of a query's answer, columns in the order the query selected them.
#include "server/storage/SqlValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace server {

class SqlRow {
public:
    explicit SqlRow(std::vector<SqlValue> values) : values_(std::move(values)) {}

    bool IsNull(std::size_t column) const;
    std::int64_t Int(std::size_t column) const;        // 0 for NULL
    std::string Text(std::size_t column) const;        // "" for NULL; integers in decimal

private:
    std::vector<SqlValue> values_;
};

} // namespace server

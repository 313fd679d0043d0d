#pragma once
// Statements inside one transaction. SQL uses $1, $2, ... for its parameters in both backends;
// every outside value travels as a parameter, never inside the SQL text.
#include "server/storage/SqlRow.h"
#include "server/storage/SqlValue.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace server {

class SqlSession {
public:
    virtual ~SqlSession() = default;

    virtual std::vector<SqlRow> Query(std::string_view sql, std::initializer_list<SqlValue> params = {}) = 0;
    virtual std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) = 0;
    // Hands each row of the answer to `row` as it is read, for answers too large to hold as rows.
    virtual void Each(std::string_view sql, const std::vector<SqlValue>& params, const std::function<void(const SqlRow&)>& row) = 0;
    // Runs a statement and returns how many rows it changed.
    virtual std::int64_t Execute(std::string_view sql, std::initializer_list<SqlValue> params = {}) = 0;
};

} // namespace server

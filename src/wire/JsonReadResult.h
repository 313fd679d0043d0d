#pragma once
// The outcome of reading JSON into a record: true when it worked, else what was wrong. Callers
// that only want "use it or keep the old values" test it and move on.
#include <string>
#include <utility>

namespace wire {

class JsonReadResult {
public:
    JsonReadResult() = default;                                         // success
    static JsonReadResult Failure(std::string error) { return JsonReadResult(std::move(error)); }

    explicit operator bool() const { return error_.empty(); }            // the record was filled
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }                  // e.g. "member 'payload.id': expected an integer"

private:
    explicit JsonReadResult(std::string error) : error_(error.empty() ? "unreadable" : std::move(error)) {}

    std::string error_;
};

} // namespace wire

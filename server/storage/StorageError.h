#pragma once
// The database could not do what was asked: unreachable, busy beyond its wait, or broken.
// Requests that meet it answer 503 and change nothing.
#include <stdexcept>
#include <string>

namespace server {

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A uniqueness rule of the schema refused the write (a name or social id already taken).
class StorageConflict : public StorageError {
public:
    using StorageError::StorageError;
};

} // namespace server

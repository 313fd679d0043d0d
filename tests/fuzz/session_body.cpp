// The session update's body as the web service reads it: a record of texts only, read from the
// parser's events.
#include "fuzz/FuzzSupport.h"
#include "wire/UserSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadRecord<UserSession>(fuzz::Text(data, size));
    return 0;
}

// The web service's answer UserRegistrationHeader as the web client reads it.
#include "fuzz/FuzzSupport.h"
#include "wire/UserRegistrationHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadRecord<UserRegistrationHeader>(fuzz::Text(data, size));
    return 0;
}

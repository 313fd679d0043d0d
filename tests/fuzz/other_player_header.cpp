// The web service's answer OtherPlayerHeader as the web client reads it.
#include "fuzz/FuzzSupport.h"
#include "wire/OtherPlayerHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadRecord<OtherPlayerHeader>(fuzz::Text(data, size));
    return 0;
}

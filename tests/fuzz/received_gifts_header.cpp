// The web service's answer ReceivedGiftsHeader as the web client reads it.
#include "fuzz/FuzzSupport.h"
#include "wire/ReceivedGiftsHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadRecord<ReceivedGiftsHeader>(fuzz::Text(data, size));
    return 0;
}

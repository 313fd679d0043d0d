// The web service's answer FeedbackHeader as the web client reads it.
#include "fuzz/FuzzSupport.h"
#include "wire/FeedbackHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadRecord<FeedbackHeader>(fuzz::Text(data, size));
    return 0;
}

// The web service's answer DashboardHeader as the web client reads it.
#include "fuzz/FuzzSupport.h"
#include "wire/DashboardHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadRecord<DashboardHeader>(fuzz::Text(data, size));
    return 0;
}

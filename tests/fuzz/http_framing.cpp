// Where a request ends in the bytes a connection has received: the service's workers answer only
// whole requests, so the measure must be stable as more bytes arrive and never reach past them.
#include "fuzz/FuzzSupport.h"
#include "server/http/RequestFraming.h"

namespace {
constexpr std::size_t MaxHead = 512; // small limits, so the refusals are reached too
constexpr std::size_t MaxBody = 1024;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using server::RequestFraming;
    const std::string_view received = fuzz::Text(data, size);
    const RequestFraming::Measure measure = RequestFraming::Of(received, MaxHead, MaxBody);
    switch (measure.state) {
    case RequestFraming::State::complete: {
        FUZZ_CHECK(measure.headRead);
        FUZZ_CHECK(measure.length > 0 && measure.length <= received.size());
        // The request is delimited by its own bytes: what follows it changes nothing.
        const RequestFraming::Measure alone = RequestFraming::Of(received.substr(0, measure.length), MaxHead, MaxBody);
        FUZZ_CHECK(alone.state == RequestFraming::State::complete && alone.length == measure.length);
        // One byte short of it is not yet a request.
        FUZZ_CHECK(RequestFraming::Of(received.substr(0, measure.length - 1), MaxHead, MaxBody).state !=
                   RequestFraming::State::complete);
        break;
    }
    case RequestFraming::State::refused:
        FUZZ_CHECK(measure.status == 400 || measure.status == 413 || measure.status == 431);
        break;
    case RequestFraming::State::incomplete:
        FUZZ_CHECK(measure.length == 0);
        break;
    }
    return 0;
}

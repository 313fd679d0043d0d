// Requests to the web service, handled in-process by the service's own routes over a database
// of this process. The input is "METHOD PATH", header lines, an empty line and the body; the
// length is filled in, and $ID, $SECRET, $SOCIALID and $TOKEN stand for an account of the
// service and its linked social account, so the fuzzer reaches past the access checks.
#include "fuzz/InProcessService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Service service;
    const std::string_view input = fuzz::Text(data, size);
    const std::size_t split = input.find("\n\n");
    const std::string head = service.Fill(std::string(input.substr(0, split)));
    const std::string body(split == std::string_view::npos ? std::string_view{} : input.substr(split + 2));
    const std::string answer = service.http.Handle(fuzz::RequestOf(head, body));
    // Every request is answered, and never with the service failing on its own.
    FUZZ_CHECK(answer.rfind("HTTP/1.1 ", 0) == 0);
    FUZZ_CHECK(answer.rfind("HTTP/1.1 500", 0) != 0);
    return 0;
}

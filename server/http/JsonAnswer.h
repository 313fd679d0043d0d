#pragma once
// Writing records as answers and reading request bodies as records.
#include "wire/JsonRecord.h"
#include "server/http/HttpError.h"

#include <httplib.h>

#include <string>
#include <string_view>

namespace server {

template <class Record>
void SendJson(httplib::Response& response, const Record& record, int status = 200) {
    response.status = status;
    response.set_content(wire::ToJson(record), "application/json");
}

void SendError(httplib::Response& response, int status, std::string_view message);

// The body read as the record: absent members keep their defaults. Malformed JSON or a member
// of the wrong kind answers 400.
template <class Record>
Record ReadBody(const httplib::Request& request) {
    Record record{};
    if (const auto result = wire::FromJson(request.body, record); !result)
        throw HttpError(400, "the body does not read: " + result.error());
    return record;
}

// The token of "Authorization: Bearer <token>", "" when the header is absent or of another kind.
std::string BearerToken(const httplib::Request& request);

} // namespace server

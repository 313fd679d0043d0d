#pragma once
// One HTTP request as the game describes it: method, address, headers, a raw UTF-8 body, a
// time-out, and what kind of answer it waits for.
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct HttpRequest {
    // What the answer holds; pictures and audio are raw bytes for the front end to decode.
    enum class Expect { Text, Picture, Audio };

    struct Header {
        std::string name;
        std::string value;
    };

    std::string method = "GET";           // "GET", "POST" or "PATCH"
    std::string url;                      // http:// or https:// only
    std::vector<Header> headers;          // e.g. {"Content-Type", "application/json"}
    std::string body;                     // raw UTF-8, sent as is (not for GET)
    std::optional<double> timeoutSeconds; // whole exchange; unset: the client's default, <= 0: no limit
    Expect expect = Expect::Text;

    // Shorthands that read like the call they make:
    //   HttpRequest::Post(url, body).header("Content-Type", "application/json")
    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body);
    static HttpRequest Patch(std::string url, std::string body = {});
    HttpRequest& header(std::string name, std::string value); // adds one header
    HttpRequest& timeout(double seconds);                     // sets timeoutSeconds
    HttpRequest& expecting(Expect kind);                      // sets expect
};

} // namespace platform

// Requests to the admin page, handled in-process by the service with the page on. The input is
// read as by server_requests; $ADMIN stands for the admin token, $SESSION for a signed-in
// session's cookie value and $CSRF for that session's form token, and $ID for a player with a
// feedback thread. The page's promises: it never fails on its own, never shows the token to a
// request that did not send it, and shows nothing but its sign-in to a request that carries
// neither the token nor the session.
#include "fuzz/InProcessService.h"

#include <cstring>
#include <regex>

namespace {

constexpr const char* AdminToken = "fuzz-admin-token-6b1f0c-7e2d9a4c5b8f3e10";

struct Admin {
    fuzz::Service service{AdminToken};
    std::string session, csrf;

    Admin() {
        const std::string signIn = service.http.Handle(
            fuzz::RequestOf("POST /admin/signin\nContent-Type: application/x-www-form-urlencoded", std::string("token=") + AdminToken));
        std::smatch found;
        FUZZ_CHECK(std::regex_search(signIn, found, std::regex("Set-Cookie: brindle_admin=([^;\r]+)")));
        session = found[1];
        const std::string page = service.http.Handle(fuzz::RequestOf("GET /admin\nCookie: brindle_admin=" + session, ""));
        FUZZ_CHECK(std::regex_search(page, found, std::regex("name=\"csrf\" value=\"([^\"]+)\"")));
        csrf = found[1];
        service.http.Handle(fuzz::RequestOf(service.Fill("POST /feedback\nAuthorization: Bearer $SECRET"),
                                            service.Fill(R"({"appid":"brindle","userid":"$ID","name":"Ann","message":"hi",)"
                                                         R"("location":"x","language":"en","messagetype":"1"})")));
    }

    std::string Fill(std::string text) const {
        for (const auto& [name, value] :
             {std::pair<std::string_view, std::string>{"$ADMIN", AdminToken}, {"$SESSION", session}, {"$CSRF", csrf}})
            for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
                text.replace(at, name.size(), value);
        return service.Fill(std::move(text));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Admin admin;
    const std::string_view input = fuzz::Text(data, size);
    const std::size_t split = input.find("\n\n");
    const std::string head = admin.Fill(std::string(input.substr(0, split)));
    std::string body(split == std::string_view::npos ? std::string_view{} : input.substr(split + 2));
    // An answer the admin writes is shown on the page later, whatever it says: it never gets the token.
    body = admin.Fill(std::move(body));
    if (head.find("/reply") != std::string::npos)
        for (auto at = body.find(AdminToken); at != std::string::npos; at = body.find(AdminToken)) body.erase(at, std::strlen(AdminToken));
    const std::string request = fuzz::RequestOf(head, body);
    const std::string answer = admin.service.http.Handle(request);
    FUZZ_CHECK(answer.rfind("HTTP/1.1 ", 0) == 0);
    FUZZ_CHECK(answer.rfind("HTTP/1.1 500", 0) != 0);
    // The page echoes what a request sends (a search, a next path); the token it never adds.
    const bool holdsToken = request.find(AdminToken) != std::string::npos;
    if (!holdsToken) FUZZ_CHECK(answer.find(AdminToken) == std::string::npos);
    const bool entitled = holdsToken || request.find(admin.session) != std::string::npos;
    if (!entitled && head.rfind("GET /admin", 0) == 0 && head.rfind("GET /admin/style.css", 0) != 0)
        FUZZ_CHECK(answer.rfind("HTTP/1.1 200", 0) != 0 || answer.find("name=\"csrf\"") == std::string::npos);
    return 0;
}

#pragma once
// An HTTP client for tests: answers come from a script instead of the network. A queued answer
// for the request's method and address is used first, then the responder; a request that
// neither knows fails as a network error. Answers arrive through Poll(), never inside Send(),
// as they would from the network.
#include "platform/HttpClient.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class ScriptedHttpClient : public HttpClient {
public:
    struct Answer {
        long status = 200;
        std::string body;
        bool networkError = false; // no answer at all; `error` says why
        std::string error;
        int afterPolls = 1;        // done at this many polls after Send (at least 1)

        static Answer Ok(std::string body, int afterPolls = 1) { return {200, std::move(body), false, {}, afterPolls}; }
        static Answer Status(long status, std::string body = {}, int afterPolls = 1) { return {status, std::move(body), false, {}, afterPolls}; }
        static Answer NetworkError(std::string error, int afterPolls = 1) { return {0, {}, true, std::move(error), afterPolls}; }
    };
    using Responder = std::function<std::optional<Answer>(const HttpRequest&)>; // nullopt: no answer scripted

    ScriptedHttpClient() = default;
    ~ScriptedHttpClient() override; // requests still waiting fail as network errors
    ScriptedHttpClient(const ScriptedHttpClient&) = delete;
    ScriptedHttpClient& operator=(const ScriptedHttpClient&) = delete;

    void SetResponder(Responder responder) { responder_ = std::move(responder); }
    void Enqueue(std::string method, std::string url, Answer answer); // answers the next such request, in order

    const std::vector<HttpRequest>& sent() const { return sent_; }    // every request, in send order
    void ClearSent() { sent_.clear(); }

    std::shared_ptr<WebRequest> Send(HttpRequest request) override;
    void Poll() override;
    std::size_t inFlight() const override { return waiting_.size(); }

private:
    struct Waiting {
        std::shared_ptr<WebRequest> request;
        Answer answer;
        int pollsLeft;
    };

    Answer answerFor(const HttpRequest& request);

    Responder responder_;
    std::map<std::pair<std::string, std::string>, std::deque<Answer>> queued_;
    std::vector<HttpRequest> sent_;
    std::vector<Waiting> waiting_;
};

} // namespace platform

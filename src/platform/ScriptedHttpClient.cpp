/*
 * Answers requests from a script: Send picks the answer at once and parks it with a countdown,
 * which each Poll lowers until the request is completed or failed. The waiting list is shared by
 * Send, Poll, the abort handlers and the destructor.
 */
#include "platform/ScriptedHttpClient.h"

#include <algorithm>

namespace platform {

ScriptedHttpClient::~ScriptedHttpClient() {
    // Moved out first, because a failure callback that aborts another request would otherwise
    // erase from the list being walked.
    auto waiting = std::move(waiting_);
    for (auto& w : waiting) w.request->Fail("the HTTP client was shut down");
}

void ScriptedHttpClient::Enqueue(std::string method, std::string url, Answer answer) {
    queued_[{std::move(method), std::move(url)}].push_back(std::move(answer));
}

ScriptedHttpClient::Answer ScriptedHttpClient::answerFor(const HttpRequest& request) {
    if (auto queue = queued_.find({request.method, request.url}); queue != queued_.end() && !queue->second.empty()) {
        Answer answer = std::move(queue->second.front());
        queue->second.pop_front();
        return answer;
    }
    if (responder_) {
        if (auto answer = responder_(request)) return std::move(*answer);
    }
    Answer none;
    none.networkError = true;
    none.error = "no answer scripted for " + request.method + " " + request.url;
    return none;
}

std::shared_ptr<WebRequest> ScriptedHttpClient::Send(HttpRequest request) {
    // Recorded before the answer is chosen, so a responder already finds the request in sent().
    sent_.push_back(request);
    Answer answer = answerFor(request);
    auto webRequest = std::make_shared<WebRequest>(std::move(request));
    const int polls = std::max(1, answer.afterPolls);
    // The handler holds a raw pointer, as a shared one would have the request keep itself alive.
    webRequest->SetAbortHandler([this, raw = webRequest.get()] {
        std::erase_if(waiting_, [raw](const Waiting& w) { return w.request.get() == raw; });
    });
    waiting_.push_back({webRequest, std::move(answer), polls});
    return webRequest;
}

void ScriptedHttpClient::Poll() {
    // Finished entries are taken out first, so completing one cannot disturb the walk.
    std::vector<Waiting> finished;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        // With afterPolls 3 the count goes 3, 2, 1, 0 and the request finishes on the third poll.
        if (--it->pollsLeft <= 0) {
            finished.push_back(std::move(*it));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& done : finished) {
        if (done.answer.networkError) done.request->Fail(std::move(done.answer.error));
        else done.request->Complete(done.answer.status, std::move(done.answer.body));
    }
}

} // namespace platform

#include "platform/SocialServiceSdk.h"

#include "platform/SocialId.h"
#include "platform/StoredSettings.h"
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace platform {
namespace {

using Json = nlohmann::json;

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::optional<Json> parsed(const std::string& text) {
    // With exceptions switched off, a malformed text yields a discarded value, which becomes
    // nullopt. An empty text ends up there too.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

// The top-level members that are texts or numbers, as texts.
std::map<std::string, std::string> dictionaryOf(const Json& json) {
    std::map<std::string, std::string> out;
    if (!json.is_object()) return out;
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Only integers count as numbers: 42 becomes "42", while 1.5, true, null and nested values
        // are left out.
        if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
        else if (it.value().is_number_integer()) out[it.key()] = std::to_string(it.value().get<std::int64_t>());
    }
    return out;
}

// Why a request failed, in the words of the network when it gave any.
std::string failure(const WebRequest& answer) {
    if (answer.isNetworkError()) return answer.error().empty() ? "the social network cannot be reached" : answer.error();
    // Without a JSON object holding a text "message", the status code is reported instead, as in
    // "the social network answered 503".
    if (auto json = parsed(answer.text()); json && json->is_object() && json->contains("message") && (*json)["message"].is_string())
        return (*json)["message"].get<std::string>();
    return "the social network answered " + std::to_string(answer.responseCode());
}

bool succeeded(const WebRequest& answer) {
    return !answer.isNetworkError() && answer.responseCode() >= 200 && answer.responseCode() < 300;
}

} // namespace

SocialServiceSdk::SocialServiceSdk(std::string baseUrl) : base_(std::move(baseUrl)) {
    // Paths are appended directly to the base, so it must end in a slash; an empty base becomes
    // "/".
    if (base_.empty() || base_.back() != '/') base_ += '/';
}

void SocialServiceSdk::Init(std::function<void()> onInitComplete) {
    session_ = {};
    if (auto json = parsed(StoredSettings::instance().GetString(SessionKey)); json && json->is_object()) {
        session_.token = json->value("access_token", "");
        session_.id = json->value("id", "");
        session_.expiresAt = json->value("expires_at", std::int64_t{0});
        if (!SocialId::IsValid(session_.id)) {
            if (!session_.id.empty() || !session_.token.empty())
                engine::Log::Warning("social: the stored session's id is not a social id; logged out");
            session_ = {};
        }
    }
    initialized_ = true;
    ready_.push_back(std::move(onInitComplete));
}

bool SocialServiceSdk::IsLoggedIn() const {
    // The expiry second itself no longer counts: a session with expiresAt 1000 is live at 999 and
    // over at 1000.
    return initialized_ && !session_.token.empty() && session_.expiresAt > nowSeconds();
}

void SocialServiceSdk::LogInWithReadPermissions(std::vector<std::string> /*permissions*/, SocialCredentials credentials,
                                                Callback callback) {
    // The stand-in grants every account the same read access; the permissions are the phone SDK's words.
    const std::string body = Json{{"name", credentials.name}, {"password", credentials.password}}.dump();
    send(HttpRequest::Post(base_ + "social/login", body).header("Content-Type", "application/json"),
         [this, callback = std::move(callback)](const WebRequest& answer) {
             SocialResult result;
             if (!succeeded(answer)) {
                 result = SocialResult::Failed(failure(answer));
             } else if (!takeSession(answer.text())) {
                 result = SocialResult::Failed("the social network's answer does not read");
             } else {
                 // takeSession has just parsed this same text as an object, so the optional holds
                 // a value here.
                 auto json = *parsed(answer.text());
                 json.erase("access_token"); // the raw result may be logged; the token may not
                 result.rawResult = json.dump();
                 result.resultDictionary = dictionaryOf(json);
                 // The answer's "id" is repeated under "user_id", the key the game reads after a
                 // login.
                 result.resultDictionary["user_id"] = session_.id;
             }
             if (callback) callback(result);
         });
}

void SocialServiceSdk::RefreshCurrentAccessToken(Callback callback) {
    // Only the token is checked, not its expiry, so an expired session is still sent for refresh.
    // Without a token the failure goes through ready_, which keeps the callback out of this call.
    if (session_.token.empty()) {
        ready_.push_back([callback = std::move(callback)] {
            if (callback) callback(SocialResult::Failed("there is no session to refresh"));
        });
        return;
    }
    send(authorised(HttpRequest::Post(base_ + "social/refresh", "")), [this, callback = std::move(callback)](const WebRequest& answer) {
        SocialResult result;
        if (!succeeded(answer)) result = SocialResult::Failed(failure(answer));
        else if (!takeSession(answer.text())) result = SocialResult::Failed("the social network's answer does not read");
        else result.rawResult = R"({"id":")" + session_.id + R"("})";
        if (callback) callback(result);
    });
}

void SocialServiceSdk::LogOut() {
    // The request must be built before the session is cleared, because authorised() reads the
    // token from it. The local session is dropped without waiting for the answer, which is
    // ignored.
    if (!session_.token.empty()) send(authorised(HttpRequest::Post(base_ + "social/logout", "")), [](const WebRequest&) {});
    session_ = {};
    StoredSettings::instance().DeleteKey(SessionKey);
    StoredSettings::instance().Save();
}

void SocialServiceSdk::API(std::string query, std::string method, Callback callback) {
    while (!query.empty() && query.front() == '/') query.erase(0, 1);
    // Anything other than exactly "POST" is sent as a GET. Leading slashes are gone by now, so
    // "/me" and "me" reach the same address.
    HttpRequest request = method == "POST" ? HttpRequest::Post(base_ + "social/" + query, "") : HttpRequest::Get(base_ + "social/" + query);
    send(authorised(std::move(request)), [callback = std::move(callback)](const WebRequest& answer) {
        SocialResult result;
        if (!succeeded(answer)) {
            result = SocialResult::Failed(failure(answer));
        } else {
            result.rawResult = answer.text();
            // An answer that is not JSON still counts as a success; it arrives in rawResult with
            // an empty dictionary.
            if (auto json = parsed(answer.text())) result.resultDictionary = dictionaryOf(*json);
        }
        if (callback) callback(result);
    });
}

void SocialServiceSdk::ShareLink(std::string contentUrl, std::string title, std::string description, std::string pictureUrl,
                                 Callback callback) {
    const std::string body =
        Json{{"link", contentUrl}, {"title", title}, {"description", description}, {"picture", pictureUrl}}.dump();
    send(authorised(HttpRequest::Post(base_ + "social/me/feed", body).header("Content-Type", "application/json")),
         [callback = std::move(callback)](const WebRequest& answer) {
             SocialResult result;
             if (succeeded(answer)) result.rawResult = answer.text();
             else result = SocialResult::Failed(failure(answer));
             if (callback) callback(result);
         });
}

std::string SocialServiceSdk::PictureUrl(const std::string& socialId) const {
    return base_ + "social/" + socialId + "/picture?type=large";
}

void SocialServiceSdk::poll() {
    // Taken out first, so a callback that queues another local answer has it delivered at the next
    // poll instead of growing the list being walked.
    auto ready = std::move(ready_);
    ready_.clear();
    for (auto& answer : ready)
        if (answer) answer();
    // Walk a copy: a callback may send the next request.
    std::vector<Pending> done;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->request->isDone()) {
            // Finished entries leave pending_ before any handler runs, since a handler that calls
            // send() may reallocate that vector.
            done.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& finished : done) finished.onDone(*finished.request);
}

void SocialServiceSdk::send(HttpRequest request, std::function<void(const WebRequest&)> onDone) {
    // The handler is called once the request is done, whether it succeeded or failed, so each one
    // checks succeeded() itself.
    pending_.push_back({HttpClient::instance().Send(std::move(request)), std::move(onDone)});
}

HttpRequest SocialServiceSdk::authorised(HttpRequest request) const {
    request.header("Authorization", "Bearer " + session_.token);
    return request;
}

bool SocialServiceSdk::takeSession(const std::string& answer) {
    auto json = parsed(answer);
    if (!json || !json->is_object() || !(*json)["access_token"].is_string() || !(*json)["id"].is_string()) return false;
    if (!SocialId::IsValid((*json)["id"].get<std::string>())) {
        engine::Log::Warning("social: the login answer's id is not a social id; refused");
        return false;
    }
    session_.token = (*json)["access_token"].get<std::string>();
    session_.id = (*json)["id"].get<std::string>();
    const std::int64_t lifetime = json->contains("expires_in") && (*json)["expires_in"].is_number_integer() ? (*json)["expires_in"].get<std::int64_t>() : 0;
    session_.expiresAt = nowSeconds() + (lifetime > 0 ? lifetime : 3600);
    storeSession();
    return true;
}

void SocialServiceSdk::storeSession() const {
    // The member names must match those Init reads, or a stored session would come back empty on
    // the next run.
    StoredSettings::instance().SetString(SessionKey, Json{{"access_token", session_.token}, {"id", session_.id}, {"expires_at", session_.expiresAt}}.dump());
    StoredSettings::instance().Save();
}

} // namespace platform

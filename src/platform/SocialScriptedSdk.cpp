/*
 * Plays the social network in memory. Each asynchronous call records its arguments or a count at
 * once and queues a closure through later(); poll() runs the closures, which read the session and
 * the graph table as they are at that moment. LogOut and startLoggedIn change the session
 * directly, without waiting for a poll.
 */
#include "platform/SocialScriptedSdk.h"

namespace platform {

void SocialScriptedSdk::Init(std::function<void()> onInitComplete) {
    ++inits;
    later([this, done = std::move(onInitComplete)] {
        initialized = true;
        if (done) done();
    });
}

void SocialScriptedSdk::LogInWithReadPermissions(std::vector<std::string> permissions, SocialCredentials credentials,
                                                 Callback callback) {
    loginPermissions.push_back(std::move(permissions));
    logins.push_back(credentials);
    // A refused login leaves an existing session as it was.
    later([this, credentials, callback = std::move(callback)] {
        SocialResult result;
        if (credentials.password == "wrong") {
            result = SocialResult::Failed("wrong name or password");
        } else {
            loggedIn = true;
            // Counts login attempts, refused ones included, at the time the answer runs: one wrong
            // password followed by a good login gives "token-2".
            token = "token-" + std::to_string(logins.size());
            result.rawResult = R"({"id":")" + userId + R"("})";
            result.resultDictionary["user_id"] = userId;
        }
        if (callback) callback(result);
    });
}

void SocialScriptedSdk::RefreshCurrentAccessToken(Callback callback) {
    ++refreshes;
    later([this, callback = std::move(callback)] {
        SocialResult result;
        if (loggedIn) {
            // Makes each refresh visible in the token: "token-1" becomes "token-1r", then
            // "token-1rr".
            token += "r";
            result.rawResult = "{}";
        } else {
            result = SocialResult::Failed("no session");
        }
        if (callback) callback(result);
    });
}

void SocialScriptedSdk::LogOut() {
    ++logouts;
    loggedIn = false;
    token.clear();
}

void SocialScriptedSdk::API(std::string query, std::string /*method*/, Callback callback) {
    queries.push_back(query);
    // The session is checked when the answer runs, so a query followed by LogOut before the next
    // poll fails with "not logged in".
    later([this, query, callback = std::move(callback)] {
        SocialResult result;
        if (!loggedIn) {
            result = SocialResult::Failed("not logged in");
        } else if (query == "me?fields=id,name" && !graph.contains(query)) {
            result.rawResult = R"({"id":")" + userId + R"(","name":")" + userName + R"("})";
            // Built from the account fields only while graph has no entry for this query; an entry
            // there takes precedence.
            result.resultDictionary = {{"id", userId}, {"name", userName}};
        } else if (auto it = graph.find(query); it != graph.end()) {
            // Only the raw text is handed over; resultDictionary stays empty for answers from the
            // table.
            result.rawResult = it->second;
        } else {
            result = SocialResult::Failed("no answer for " + query);
        }
        if (callback) callback(result);
    });
}

void SocialScriptedSdk::ShareLink(std::string contentUrl, std::string title, std::string description, std::string pictureUrl,
                                  Callback callback) {
    shares.push_back({std::move(contentUrl), std::move(title), std::move(description), std::move(pictureUrl)});
    // Succeeds whether or not there is a session.
    later([callback = std::move(callback)] {
        if (callback) callback(SocialResult{{}, false, R"({"id":"1_1"})", {}});
    });
}

std::string SocialScriptedSdk::PictureUrl(const std::string& socialId) const {
    return "http://social.test/social/" + socialId + "/picture?type=large";
}

void SocialScriptedSdk::poll() {
    // The queue is emptied before any answer runs, so a call made inside a callback is answered at
    // the next poll, not in this one.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& answer : due) answer();
}

void SocialScriptedSdk::startLoggedIn(std::string id, std::string accessToken) {
    userId = std::move(id);
    token = std::move(accessToken);
    loggedIn = true;
}

} // namespace platform

#pragma once
// The social network for tests: a session the test switches on or off, logins answered by a
// rule, graph answers from a table, and a record of every call. Answers arrive at the next
// poll(), as they would from the network.
#include "platform/SocialSdk.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SocialScriptedSdk : public SocialSdk {
public:
    struct Share {
        std::string contentUrl, title, description, pictureUrl;
    };

    // The account a login creates or finds; "wrong" as the password is refused.
    std::string userId = "1001";
    std::string userName = "Alice Smith";
    std::map<std::string, std::string> graph; // query -> raw answer; unknown queries fail

    bool initialized = false;
    bool loggedIn = false;
    std::string token;

    // What the game asked for.
    int inits = 0, refreshes = 0, logouts = 0;
    std::vector<std::vector<std::string>> loginPermissions;
    std::vector<SocialCredentials> logins;
    std::vector<std::string> queries;
    std::vector<Share> shares;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete) override;
    bool IsLoggedIn() const override { return loggedIn; }
    std::string accessToken() const override { return loggedIn ? token : std::string(); }
    void LogInWithReadPermissions(std::vector<std::string> permissions, SocialCredentials credentials, Callback callback) override;
    void RefreshCurrentAccessToken(Callback callback = {}) override;
    void LogOut() override;
    void API(std::string query, std::string method, Callback callback) override;
    void ShareLink(std::string contentUrl, std::string title, std::string description, std::string pictureUrl,
                   Callback callback) override;
    std::string PictureUrl(const std::string& socialId) const override;
    void poll() override;

    // A session as if the player had logged in on an earlier run.
    void startLoggedIn(std::string id, std::string accessToken = "token-1");

private:
    void later(std::function<void()> answer) { pending_.push_back(std::move(answer)); }

    std::vector<std::function<void()>> pending_;
};

} // namespace platform

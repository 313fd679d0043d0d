#pragma once
// The social network of brindle-server, under "social/" of the web service's base address, over
// the HTTP client. The session (access token, id, expiry) is kept in the stored settings, so a
// player stays logged in across runs as with a phone's SDK; the token travels only in the
// Authorization header and is never logged.
#include "platform/HttpClient.h"
#include "platform/SocialSdk.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SocialServiceSdk : public SocialSdk {
public:
    static constexpr const char* SessionKey = "_socialsession";

    explicit SocialServiceSdk(std::string baseUrl); // "http://host:port/", "/" added when missing

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    bool IsLoggedIn() const override;
    std::string accessToken() const override { return IsLoggedIn() ? session_.token : std::string(); }
    void LogInWithReadPermissions(std::vector<std::string> permissions, SocialCredentials credentials, Callback callback) override;
    void RefreshCurrentAccessToken(Callback callback = {}) override;
    void LogOut() override;
    void API(std::string query, std::string method, Callback callback) override;
    void ShareLink(std::string contentUrl, std::string title, std::string description, std::string pictureUrl,
                   Callback callback) override;
    std::string PictureUrl(const std::string& socialId) const override;
    void poll() override;

private:
    struct Session {
        std::string token;
        std::string id;
        std::int64_t expiresAt = 0; // seconds since the epoch
    };
    struct Pending {
        std::shared_ptr<WebRequest> request;
        std::function<void(const WebRequest&)> onDone;
    };

    void send(HttpRequest request, std::function<void(const WebRequest&)> onDone);
    HttpRequest authorised(HttpRequest request) const;
    bool takeSession(const std::string& answer);   // a login or refresh answer; false when it does not read
    void storeSession() const;

    std::string base_;
    bool initialized_ = false;
    Session session_;
    std::vector<Pending> pending_;
    std::vector<std::function<void()>> ready_;      // answers that need no request
};

} // namespace platform

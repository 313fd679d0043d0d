#pragma once
// The social network as the game uses it: initialisation, login with read permissions (with the
// name and password the game's own dialog asked for), access-token refresh, logout, graph
// requests, link sharing and the public picture address. Answers arrive through callbacks on the
// main thread, from poll(), never inside the call that asked.
#include "platform/ServiceSlot.h"
#include "platform/SocialResult.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// instance() is the process-wide SDK, empty until one is installed.
class SocialSdk : public ServiceSlot<SocialSdk> {
public:
    using Callback = std::function<void(const SocialResult&)>;

    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;  // reads the session kept on the device
    virtual bool IsLoggedIn() const = 0;                          // a session with a live access token
    virtual std::string accessToken() const = 0;                  // empty without a session; never log it
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions, SocialCredentials credentials,
                                          Callback callback) = 0; // "user_id" in the result
    virtual void RefreshCurrentAccessToken(Callback callback = {}) = 0;
    virtual void LogOut() = 0;                                    // forgets the session at once
    virtual void API(std::string query, std::string method, Callback callback) = 0; // "me?fields=id,name"
    virtual void ShareLink(std::string contentUrl, std::string title, std::string description, std::string pictureUrl,
                           Callback callback) = 0;
    virtual std::string PictureUrl(const std::string& socialId) const = 0; // the public picture of an id
    virtual void poll() = 0;                                      // once per frame: delivers finished answers
};

} // namespace platform

#pragma once
// The social-network login: initialisation, login and logout, the player's name, picture and
// friends, and link sharing. The login state lives in the player record; screens that show it
// listen to `sessionChanged` and refresh.
#include "platform/SocialResult.h"
#include "platform/SocialSdk.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"

namespace engine {
class Element;
}

#include <functional>
#include <memory>
#include <string>

class CoreFaceBook : public engine::Component {
public:
    static inline CoreFaceBook* instance = nullptr;

    static constexpr const char* NoInternet = "Your Not connected to Internet";
    static constexpr const char* NameQuery = "me?fields=id,name";
    static constexpr const char* FriendsQuery = "/me/friends?fields=id,name";
    static constexpr const char* ShareTitle = "Check it out!";
    static constexpr const char* ShareDescription = "Good game!";
    static constexpr const char* AvatarKey = "_avatarindex"; // the stored picture choice
    static constexpr const char* NotUploadedQuestion = "Your latest progress is not on the server yet. Log out anyway?";

    // Scene data
    engine::Prefab loginDialog;       // the name-and-password dialog (a SocialLoginDialog on its root)
    std::string shareContentUrl;      // the store page a share points at
    std::string sharePictureUrl;

    // After a login, a name, a logout: the record's login fields changed. The home screen and the
    // settings refresh themselves on it.
    engine::Event<> sessionChanged;

    void Awake() override;
    void OnDestroy() override;

    void InitFacebookSDK();                          // once; the SDK's session decides isLoggedIn
    void LoginFacebook();                            // refreshes a session, or opens the login dialog
    // The device back to a fresh guest, once the newest record is on the server (or the player
    // agreed to go without it); onLoggedOut runs then. A logout under way ignores a second one.
    void LogoutFacebook(std::function<void()> onLoggedOut = {});
    void GetPlayerFriendsData(platform::SocialSdk::Callback callBack); // only while logged in
    void FacebookPostShare();

    void HandleInitResult();
    void HandleLoginResult(const platform::SocialResult& result);
    void HandleNameResult(const platform::SocialResult& result);
    void HandleShareResult(const platform::SocialResult& result);

    bool isLoginDialogOpen() const;                  // the player is still typing name and password
    std::string ProfilePictureUrl(const std::string& socialId) const; // the public picture of an id; empty when unknown
    static std::string FirstWord(const std::string& name);           // up to the first space

    static void Reset();

private:
    engine::Routine LookUpThenLogIn();
    engine::Routine LogOutOnceUploaded(std::function<void()> onLoggedOut);
    void resetToGuest();
    static bool usable(const platform::SocialResult& result); // logs errors and cancels
    void toast(const std::string& message);
    void handTokenToWebClient() const;

    std::weak_ptr<engine::Element> dialog_;
    bool loggingOut_ = false;
};

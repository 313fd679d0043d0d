#pragma once
// The social-network login: initialisation, login and logout, the player's name, picture and
// friends.
#include "platform/engine/Component.h"

#include <string>

class CoreFaceBook : public engine::Component {
public:
    static inline CoreFaceBook* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void InitFacebookSDK();                                        // once; the session decides isLoggedIn
    std::string ProfilePictureUrl(const std::string& socialId) const; // the public picture of an id; empty when unknown

    static void Reset();
};

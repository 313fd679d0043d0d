#pragma once
// The social network's login dialog as a template: a full-screen canvas over any scene, with the
// name field "SocialName", the password field "SocialPassword" (shown masked), "sociallogin" and
// "socialcancel".
#include "platform/engine/Prefab.h"

class SocialLoginTemplate {
public:
    static engine::Prefab Dialog();
};

#include "online/CoreFaceBook.h"

void CoreFaceBook::Awake() { instance = this; }

void CoreFaceBook::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The social network arrives with the login; until then there is no session and no picture.
void CoreFaceBook::InitFacebookSDK() {}
std::string CoreFaceBook::ProfilePictureUrl(const std::string& /*socialId*/) const { return {}; }

void CoreFaceBook::Reset() { instance = nullptr; }

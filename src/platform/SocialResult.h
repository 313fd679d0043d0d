#pragma once
// What the social network answers to a login, a graph request or a share, read the way the
// game reads it: an error text, a cancelled flag, the raw answer and its top-level text members.
#include <map>
#include <string>

namespace platform {

struct SocialResult {
    std::string error;                                   // empty when there was none
    bool cancelled = false;                              // the player closed the dialog
    std::string rawResult;                               // the answer as the network sent it
    std::map<std::string, std::string> resultDictionary; // login: "user_id"; "me": "id", "name"

    static SocialResult Failed(std::string why) { return {std::move(why), false, {}, {}}; }
    static SocialResult Cancelled() { return {{}, true, {}, {}}; }
};

// What the player typed into the login dialog.
struct SocialCredentials {
    std::string name;
    std::string password;
};

} // namespace platform

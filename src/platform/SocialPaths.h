#pragma once
// Where the stand-in social network answers, under the web service's base address. The SDK that
// talks to it and the service that serves it both read the paths from here.
#include <array>
#include <string_view>

namespace platform {

struct SocialPaths {
    static constexpr std::string_view login = "social/login";          // POST {"name","password"}
    static constexpr std::string_view refresh = "social/refresh";      // POST, Bearer access token
    static constexpr std::string_view logout = "social/logout";        // POST, Bearer access token
    static constexpr std::string_view me = "social/me";                // GET ?fields=id,name, Bearer
    static constexpr std::string_view friends = "social/me/friends";   // GET ?fields=id,name, Bearer
    static constexpr std::string_view feed = "social/me/feed";         // POST a shared link, Bearer
    static constexpr std::string_view graph = "social/";               // + any of the above past "social/"
    static constexpr std::string_view picture = "/picture?type=large"; // graph + social id + this: GET, PNG

    static constexpr std::array routed = {login, refresh, logout, me, friends, feed};
};

} // namespace platform

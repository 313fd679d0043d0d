#pragma once
// Where the web service answers, relative to its base address ("http://host:8000/"), and the
// headers it checks beyond the records. Paths ending in "/" take an id after them.
#include <array>
#include <string_view>

namespace wire {

struct ServicePaths {
    static constexpr std::string_view usercreate = "usercreate";
    static constexpr std::string_view urlUpdateSession = "usersession/";      // + server id
    static constexpr std::string_view urlGetServerID = "userfblogin/1/";      // + social id
    static constexpr std::string_view urlCheckAppleId = "useremaillogin/1/";  // + e-mail (always refused)
    static constexpr std::string_view urlDashboard = "userleaderboard/1/";    // + server id
    static constexpr std::string_view urlSocialLeaderboard = "socialleaderboard";
    static constexpr std::string_view urlGEtOtherplayerData = "otherplayer/1/"; // + server id
    static constexpr std::string_view urlSendGift = "creategift";
    static constexpr std::string_view urlReceivedGifts = "sendgift/1/";       // + social id
    static constexpr std::string_view urlConsumeGift = "giftpatch/";          // + gift id
    static constexpr std::string_view urlFeedback = "feedback";
    static constexpr std::string_view urlFeedbackChat = "feedbackhistory/1/"; // + server id
    static constexpr std::string_view urlRevokeSecret = "usersecret/revoke";  // POST, Bearer the secret to end

    // The speech endpoint: GET ?ie=UTF-8&tl=<language>&client=tw-ob&q=<sentence>, MPEG audio.
    static constexpr std::string_view speech = "translate_tts";

    // Every path above; the service answers each on a route of its own. (The stand-in social
    // network's paths are platform::SocialPaths, where its SDK reads them.)
    static constexpr std::array routed = {usercreate, urlUpdateSession, urlGetServerID, urlCheckAppleId, urlDashboard,
                                          urlSocialLeaderboard, urlGEtOtherplayerData, urlSendGift, urlReceivedGifts,
                                          urlConsumeGift, urlFeedback, urlFeedbackChat, urlRevokeSecret, speech};
};

struct ServiceHeaders {
    // "Bearer <secret>" on session updates, gifts and feedback; "Bearer <access token>" on the
    // social network's own requests.
    static constexpr std::string_view authorization = "Authorization";
    static constexpr std::string_view bearerPrefix = "Bearer ";
    // The social network's access token, required to link a social id to an account or to
    // restore an account by social id.
    static constexpr std::string_view socialToken = "X-Social-Token";
    // A creategift's random key (hex): the same key from the same sender again answers with
    // the gift the first created instead of a second one, so a send can be repeated safely.
    static constexpr std::string_view requestKey = "Idempotency-Key";
};

} // namespace wire

#pragma once
// Where the web service answers: the two base addresses and the endpoint table built on one of
// them. The composition root sets the base (the embedded service's, or --web-base) before the
// web client starts and copies the table.
#include <string>
#include <string_view>

class WebUrls {
public:
    WebUrls() = delete;

    static constexpr std::string_view DefaultBase = "http://127.0.0.1:8000/";

    static inline std::string Production{DefaultBase};
    static inline std::string Staging{DefaultBase};

    // The endpoint table, built on Production until GetUrl rebuilds it on Staging.
    static inline std::string usercreate, urlUpdateSession, urlGetServerID, urlCheckAppleId, urlDashboard,
        urlSocialLeaderboard, urlGEtOtherplayerData, urlSendGift, urlReceivedGifts, urlConsumeGift, urlFeedback,
        urlFeedbackChat, urlRevokeSecret;

    static void GetUrl();                       // the table on Staging
    static void SetBase(std::string_view base); // both bases to one address ("/" added when missing); table on it
    static void Reset();                        // the defaults of a fresh process

private:
    static void Build(const std::string& base);
    static const bool built_;
};

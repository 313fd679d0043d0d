#pragma once
// Where the web service answers: the two base addresses and the endpoint table built on one of
// them. The composition root sets the base (the embedded service's, or --web-base) before the
// web client starts and copies the table.
#include "wire/ServicePaths.h"
#include "state/ClassWide.h"

#include <string>
#include <string_view>

class WebUrls {
public:
    WebUrls() = delete;

    static constexpr std::string_view DefaultBase = "http://127.0.0.1:8000/";

private:
    using P = wire::ServicePaths;
    static std::string OnDefaultBase(std::string_view path) { return std::string(DefaultBase) + std::string(path); }

public:
    static inline state::ClassWide<std::string> Production{DefaultBase};
    static inline state::ClassWide<std::string> Staging{DefaultBase};

    // The endpoint table, built on Production until GetUrl rebuilds it on Staging; a fresh
    // process has it on the default base.
    static inline state::ClassWide<std::string> usercreate{OnDefaultBase(P::usercreate)},
        urlUpdateSession{OnDefaultBase(P::urlUpdateSession)}, urlGetServerID{OnDefaultBase(P::urlGetServerID)},
        urlCheckAppleId{OnDefaultBase(P::urlCheckAppleId)}, urlDashboard{OnDefaultBase(P::urlDashboard)},
        urlSocialLeaderboard{OnDefaultBase(P::urlSocialLeaderboard)}, urlGEtOtherplayerData{OnDefaultBase(P::urlGEtOtherplayerData)},
        urlSendGift{OnDefaultBase(P::urlSendGift)}, urlReceivedGifts{OnDefaultBase(P::urlReceivedGifts)},
        urlConsumeGift{OnDefaultBase(P::urlConsumeGift)}, urlFeedback{OnDefaultBase(P::urlFeedback)},
        urlFeedbackChat{OnDefaultBase(P::urlFeedbackChat)}, urlRevokeSecret{OnDefaultBase(P::urlRevokeSecret)};

    static void GetUrl();                       // the table on Staging
    static void SetBase(std::string_view base); // both bases to one address ("/" added when missing); table on it

private:
    static void Build(const std::string& base);
};

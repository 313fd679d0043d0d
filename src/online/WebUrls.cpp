/*
 * Fills the class-wide endpoint table by putting one base address before each service path.
 * Rebuilding replaces the strings, so copies taken earlier keep the former base.
 */
#include "online/WebUrls.h"

#include "wire/ServicePaths.h"

void WebUrls::Build(const std::string& base) {
    // Nothing is inserted between the two parts, so base must bring its own closing slash.
    auto at = [&base](std::string_view path) { return base + std::string(path); };
    usercreate = at(P::usercreate);
    urlUpdateSession = at(P::urlUpdateSession);
    urlGetServerID = at(P::urlGetServerID);
    urlCheckAppleId = at(P::urlCheckAppleId);
    urlDashboard = at(P::urlDashboard);
    urlSocialLeaderboard = at(P::urlSocialLeaderboard);
    urlGEtOtherplayerData = at(P::urlGEtOtherplayerData);
    urlSendGift = at(P::urlSendGift);
    urlReceivedGifts = at(P::urlReceivedGifts);
    urlConsumeGift = at(P::urlConsumeGift);
    urlFeedback = at(P::urlFeedback);
    urlFeedbackChat = at(P::urlFeedbackChat);
    urlRevokeSecret = at(P::urlRevokeSecret);
}

void WebUrls::GetUrl() { Build(Staging); }

void WebUrls::SetBase(std::string_view base) {
    std::string normalised(base);
    if (normalised.empty() || normalised.back() != '/') normalised += '/';
    Production = normalised;
    // Staging follows as well, so that a later GetUrl rebuilds the table on the same address.
    Staging = normalised;
    Build(Production);
}

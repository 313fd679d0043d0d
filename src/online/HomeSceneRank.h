#pragma once
// The leaderboards of the home screen: the weekly ranking of everyone with the week's countdown
// and the player's own standing, the ranking among the player's friends (with a login offer for
// a guest), a tournament tab without data, and the detail card of the row tapped last.
#include "fx/HomeScenePanel.h"
#include "wire/DashboardHeader.h"
#include "platform/SocialResult.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"
#include "profile/PlayerStatistics.h"

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace engine {
class Element;
class Image;
class Text;
} // namespace engine

class RankElement;

class HomeSceneRank : public HomeScenePanel {
public:
    static constexpr const char* LoginQuestion =
        "To use this feature you need to login with Brindle Social, would you like to login now?";
    static constexpr const char* LoginFailed = "Sorry someting went wrong,try again.";
    static constexpr float LoginWaitSeconds = 4;
    static constexpr float CountdownSeconds = 0.5f;
    static constexpr float CardPictureSeconds = 2;

    bool istournment = false;
    bool isDataLoaded = false;
    std::string previousfbid;
    int previousAvtarid = -1;
    std::vector<DashboardPayload> Playerinfo;
    PlayerStatistics OtherplayerStats;

    // Scene data
    engine::Element* loadingtext = nullptr;
    engine::Text* timeLeftText = nullptr;
    engine::Text* dayLeftText = nullptr;
    engine::Text* balance = nullptr;
    engine::Image* TabsImage = nullptr;
    std::array<engine::Sprite, 2> TabSprites{};
    std::array<engine::Element*, 2> TabsObject{};     // 0 weekly page, 1 tournament page
    engine::Image* WeekelyIneerTabImage = nullptr;
    std::array<engine::Sprite, 2> IneerTabSprites{};  // 0 friends, 1 global
    engine::Prefab rankingElement;                    // a row with a RankElement on its root
    RankElement* localRank = nullptr;
    engine::Element* WGlobalContainer = nullptr;
    engine::Element* WSocialContainer = nullptr;
    engine::Element* TGlobalContainer = nullptr;
    engine::Element* TSocialContainer = nullptr;
    engine::Element* WGLobalTab = nullptr;
    engine::Element* WSocialTab = nullptr;
    engine::Text* otherplayerRank = nullptr;
    engine::Text* otherPlayerName = nullptr;
    engine::Text* otherPlayerLevel = nullptr;
    engine::Text* otherPlayerBalance = nullptr;
    engine::Text* otherRoundsPlayedNo = nullptr;
    engine::Text* otherHandsWonNO = nullptr;
    engine::Text* otherRewardsCompleteNo = nullptr;
    engine::Image* OtherPlayerImage = nullptr;
    std::vector<engine::Sprite> avatars;              // the built-in avatars, by avatar index

    void Update() override;

    void Display() override;
    void Hide() override;
    void OnRankingBtnClick(const std::string& name);  // "back"
    void onTabClick(int tabindex);
    void onIneerTabClickWeekly(int index);            // 1 global, 0 friends
    void onIneerTabClickTournment(int index);
    void OnRankingReady(const DashboardHeader& result);
    void HandleFriendsResult(const platform::SocialResult& result);
    void OnSocialRankeingLeaderBoard(const DashboardHeader& result);
    void OnPlayerInfoClick(int Rank, const std::string& serverid, const std::string& Fbid, int type);

    // The list the friends leaderboard asks for: every friend's id, then the player's own, quoted.
    static std::string FriendsList(const std::string& rawFriendsAnswer, const std::string& ownId);
    // The countdown's two texts for a week that began at weekStart, seen at now.
    static std::pair<std::string, std::string> TimeLeft(std::chrono::system_clock::time_point weekStart,
                                                        std::chrono::system_clock::time_point now);

private:
    engine::Routine SetRankingTime(std::string timeleft);
    engine::Routine loginOffer();
    engine::Routine cardPicture(int avatar);
    void fillOwnRow(int rank);
    void fillRows(engine::Element* container, const std::vector<DashboardPayload>& rows, bool social);
    void resetCard();
    void SetOtherPlayerData(int Rank);
    void click();

    engine::RoutineHandle countdown_;
    engine::RoutineHandle cardPicture_;
};

#pragma once
// The reward milestones of the process: the class-wide records the table, the lobby and the
// bonuses raise, and the component that loads, stores and checks them. It lives under the
// start-up scene's root object, so `instance` is there in every scene after start-up.
#include "platform/engine/Component.h"
#include "profile/PlayerStatistics.h"
#include "profile/RewardData.h"
#include "profile/RewardPreviousTask.h"
#include "profile/RewardRules.h"
#include "profile/RewardStatus.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class GameRewards : public engine::Component {
public:
    static inline GameRewards* instance = nullptr;

    static inline RewardData RewardsTaskVariable;
    static inline RewardStatus RewardStatusEnum;
    static inline RewardPreviousTask Rewardprevious;
    static inline PlayerStatistics playerStats;
    static inline std::int64_t weeklyPlayers = 0; // on this week's board, from the last rank reply; 0 not known

    std::map<int, std::string> RewardsTask;    // milestone names by index, made by SetRewards
    std::map<int, std::int64_t> RewardValues;  // milestone rewards by index, made by SetRewards
    std::vector<int> CompletedRewads;          // indexes found complete by the last check

    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // How a check asks the web service for the player's weekly rank (with the server id). The web
    // client installs it and calls OnRankingReady with the reply's message; unset, no one asks.
    static inline std::function<void(const std::string& serverID)> RequestWeeklyRank;

    void GetRewardData();                      // the four records from the player record's texts
    void SaveRewardData();                     // the four records into the player record's texts, then the record's save
    // The save for a change of chips or counters: the four records with the player record when
    // they are loaded (SaveRewardData), else the player record alone; one flush either way.
    static void SaveProgress();
    std::map<int, std::string> SetRewards();   // renews goals after claims; the names by index
    // Marks newly reached milestones Complete (their indexes), and a Complete one whose goal no
    // longer holds (tables played before a restart, a rank lost) NotComplete again.
    virtual std::vector<int> CheckforRewardStatus();
    // The weekly rank from the player-data reply's message, with the number of players on the board.
    void OnRankingReady(std::string_view message, std::int64_t players = 0);
    static RewardRules::PlayerFacts CurrentFacts(); // what the milestones read outside their records
    static bool StillMet(int index);              // the milestone's goal holds now

    static std::int64_t GetIncrementValue(std::int64_t basevalue, std::int64_t percentincrement, int rewardcount,
                                          bool dontdecrease); // an amount grown by a percentage a number of times

    static void Reset();                       // the records of a fresh process
};

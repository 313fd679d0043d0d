#pragma once
// The reward-milestone rules as plain functions of the three records: each milestone's goal
// after a claim, its name and reward, when it is complete and how its row shows progress.
#include "profile/RewardData.h"
#include "profile/RewardPreviousTask.h"
#include "profile/RewardStatus.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class RewardRules {
public:
    static constexpr int MilestoneCount = 12;
    static constexpr int Level = 0, BetTotal = 1, UnlockTables = 2, PlayTables = 3, FirstFlush = 4,
                         FirstStraightFlush = 5, FirstThreeKind = 6, FirstStraight = 7, WeeklyRank = 8,
                         SocialLogin = 9, MysteryBoxes = 10, Bonuses = 11;
    static constexpr std::int64_t Reward = 10000;          // every milestone but the rank
    static constexpr std::int64_t UnrankedRank = 999999;   // what a reported rank of 0 is kept as
    static constexpr std::array<std::int64_t, 9> RankGoals{50, 25, 20, 15, 10, 5, 3, 2, 1};
    static constexpr std::array<std::int64_t, 13> BetGoals{0,         1000000,    200000,     500000,    1000000,
                                                           2000000,   5000000,    10000000,   200000000, 500000000,
                                                           1000000000, 2000000000, 5000000000};

    // What the milestones read outside their own records.
    struct PlayerFacts {
        std::int64_t level = 1;
        bool socialLinked = false;          // logged in to the social network now (a guest after a logout is not)
        std::int64_t tableRowsUnlocked = 0; // LocalPlayer::TableSPUnlockNO, as the lobby counted it
        std::int64_t weeklyPlayers = 0;     // players on this week's board as last reported; 0 not known
    };

    struct Milestones {
        std::map<int, std::string> names;
        std::map<int, std::int64_t> rewards;
    };

    // `basevalue` grown by `percentincrement` percent, rewardcount - 1 times (rewardcount times
    // when dontdecrease); each step truncates toward zero; saturates instead of overflowing.
    static std::int64_t GetIncrementValue(std::int64_t basevalue, std::int64_t percentincrement, int rewardcount,
                                          bool dontdecrease);
    // New goals for claimed milestones (and first goals), with every milestone's name and reward.
    static Milestones SetRewards(const RewardData& data, RewardStatus& status, RewardPreviousTask& goals);
    // A rank goal of g counts only on a board of more than g players, so a player alone (the
    // service the game runs itself) cannot climb the rank table by standing first of one.
    static bool IsComplete(int index, const RewardData& data, const RewardPreviousTask& goals, const PlayerFacts& player);
    // Tables unlocked at `level`: the unlock levels from the first up to the first above it.
    static std::int64_t TablesUnlocked(std::int64_t level, std::span<const int> unlockLevels);
    // The weekly rank a reply's message gives: 0 is kept as UnrankedRank; nothing for unreadable text.
    static std::optional<std::int64_t> RankFromMessage(std::string_view message);

    struct Progress {
        std::string text; // "3/5", "$"-less amounts, "Rank 12"
        float fill = 0;   // 0..1
    };
    static Progress GetProgressText(int index, const RewardData& data, const RewardPreviousTask& goals, const PlayerFacts& player);

    static RewardStatus::Status& StateOf(RewardStatus& status, int index); // milestone i uses task(i + 1)
};

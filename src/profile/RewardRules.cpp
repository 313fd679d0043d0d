/*
 * Works out the reward milestones from records the caller passes in and keeps nothing between
 * calls. SetRewards sets first goals, moves goals on after a claim and returns names and rewards;
 * IsComplete tests the current goals and GetProgressText renders them, both without changing
 * anything. SetRewards reacts to Complete and Collected but sets neither, so the caller has to put
 * them into the status. It must also run before IsComplete, because a count of 0 already passes an
 * unset goal of -1.
 */
#include "profile/RewardRules.h"

#include "cards/CSharpExtensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

using Status = RewardStatus::Status;
using Custom::CSharpExtensions;

constexpr std::int64_t NoGoal = -1;

__extension__ typedef __int128 Wide; // room for a product of two amounts before it is saturated

std::int64_t saturate(Wide value) {
    if (value > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
    if (value < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// done / needed in 32-bit floating point, at most 1; a goal of 0 or less counts as reached.
float fraction(std::int64_t done, std::int64_t needed) {
    // Guards the division as well: 0 of 0 is full, and so is 0 against an unset goal of -1. A
    // count below such a goal gives 0.
    if (needed <= 0) return done >= needed ? 1.0f : 0.0f;
    const float ratio = static_cast<float>(done) / static_cast<float>(needed);
    return std::clamp(ratio, 0.0f, 1.0f);
}

std::string ratio(std::int64_t done, std::int64_t needed) {
    return CSharpExtensions::ToKMB(done) + "/" + CSharpExtensions::ToKMB(needed);
}

// Strictly above: with step 5, 2 gives 5 and 5 gives 10. For -3 the floor is -1, so the result is
// 0.
std::int64_t nextMultipleAbove(std::int64_t value, std::int64_t step) {
    // Floor division, so a negative count still gives the first multiple above it.
    const std::int64_t below = value >= 0 ? value / step : -((-value + step - 1) / step);
    return saturate(static_cast<Wide>(below + 1) * step);
}

bool flag(int index, const RewardData& data) {
    switch (index) {
    case RewardRules::FirstFlush: return data.FirstFlush;
    case RewardRules::FirstStraightFlush: return data.FirstStraightFlush;
    case RewardRules::FirstThreeKind: return data.FirstThreeKind;
    case RewardRules::FirstStraight: return data.FirstStraight;
    default: return false;
    }
}

} // namespace

std::int64_t RewardRules::GetIncrementValue(std::int64_t basevalue, std::int64_t percentincrement, int rewardcount,
                                            bool dontdecrease) {
    // A count of 2 grows once, or twice with dontdecrease: 20000 at 50 percent becomes 30000 or
    // 45000. A count of 0 or less leaves the value alone.
    const int steps = dontdecrease ? rewardcount : rewardcount - 1;
    for (int step = 0; step < steps; ++step) {
        // Multiplying before dividing, in 128 bits, cannot overflow and loses only the fraction
        // below one: 151875 at 50 percent gives 227812.
        const Wide grown = static_cast<Wide>(basevalue) +
                               static_cast<Wide>(percentincrement) * basevalue / 100;
        const std::int64_t next = saturate(grown);
        if (next == basevalue) break; // a fixed point (0, saturation): the remaining steps change nothing
        basevalue = next;
    }
    return basevalue;
}

RewardStatus::Status& RewardRules::StateOf(RewardStatus& status, int index) {
    return *status.all().at(static_cast<std::size_t>(index));
}

RewardRules::Milestones RewardRules::SetRewards(const RewardData& data, RewardStatus& status, RewardPreviousTask& goals) {
    Milestones out;
    // A goal reached but not yet claimed must stay put, since these goals are otherwise recomputed
    // from the count on every call. Complete therefore has to be in the status before the next
    // call: with 10 gifts and a goal of 10 still marked NotComplete, the goal would move to 20.
    auto keepsGoal = [](Status state, std::int64_t goal) { return state == RewardStatus::Complete && goal != NoGoal; };

    // 0: the level, next multiple of 5 after each claim.
    {
        Status& state = StateOf(status, Level);
        // The first goal is 2, then 5, 10, 15. Each step starts from the old goal, not from the
        // player's level, so a player at level 30 still claims them one after another.
        if (goals.LevelToset == NoGoal) {
            goals.LevelToset = 2;
        } else if (state == RewardStatus::Collected) {
            goals.LevelToset = nextMultipleAbove(goals.LevelToset, 5);
            state = RewardStatus::NotComplete;
        }
        out.names[Level] = "Reach level " + std::to_string(goals.LevelToset);
    }
    // 1: chips bet, the next entry of the bet table above the total.
    {
        Status& state = StateOf(status, BetTotal);
        std::int64_t nameGoal = goals.Betamount;
        if (!keepsGoal(state, goals.Betamount)) {
            nameGoal = 1000000;
            for (std::size_t j = 0; j + 1 < BetGoals.size(); ++j) {
                // Takes the upper end of the first pair that encloses the total: 3000000 chips
                // give a goal of 5000000. From 5000000000 on no pair matches and goal and state
                // stay as they are, so a claimed last goal is not reopened.
                if (BetGoals[j] <= data.Bet && data.Bet < BetGoals[j + 1]) {
                    goals.Betamount = BetGoals[j + 1];
                    state = RewardStatus::NotComplete;
                    nameGoal = goals.Betamount;
                    break;
                }
            }
        }
        out.names[BetTotal] = "Bet- " + CSharpExtensions::ToKMB(nameGoal) + " Chips";
    }
    // 2: unlocked tables, one more after each claim.
    {
        Status& state = StateOf(status, UnlockTables);
        if (goals.tablesunlocked == NoGoal) {
            goals.tablesunlocked = 1;
        } else if (state == RewardStatus::Collected) {
            goals.tablesunlocked = saturate(static_cast<Wide>(goals.tablesunlocked) + 1);
            state = RewardStatus::NotComplete;
        }
        out.names[UnlockTables] = "Unlock " + CSharpExtensions::ToKMB(goals.tablesunlocked) + " Tables";
    }
    // 3: played tables, the next odd number after each claim.
    {
        Status& state = StateOf(status, PlayTables);
        if (goals.PlayedTables == NoGoal) {
            goals.PlayedTables = 1;
        } else if (state == RewardStatus::Collected && goals.PlayedTables < std::numeric_limits<int>::max() - 1) {
            // Goals run 1, 3, 5 and so on; an even goal of 4 goes to 5. The limit above keeps the
            // addition within int, and at that limit the milestone stays Collected.
            goals.PlayedTables += goals.PlayedTables % 2 == 0 ? 1 : 2;
            state = RewardStatus::NotComplete;
        }
        out.names[PlayTables] = "Play " + CSharpExtensions::ToKMB(goals.PlayedTables) + " Tables";
    }
    out.names[FirstFlush] = "First Flush";
    out.names[FirstStraightFlush] = "First Straight Flush";
    out.names[FirstThreeKind] = "First Three Of A Kind";
    out.names[FirstStraight] = "First Straight";
    // 8: the weekly rank, walking down the rank table; the last goal is never offered again.
    {
        Status& state = StateOf(status, WeeklyRank);
        if (goals.ranktoset == NoGoal) {
            goals.ranktoset = RankGoals.front();
            state = RewardStatus::NotComplete;
        } else if (state == RewardStatus::Collected) {
            if (goals.ranktoset != 1) {
                // RankGoals falls from 50 to 1, so the first smaller entry is the next harder
                // goal. This also works for a goal outside the table: 12 goes to 10.
                const auto below = std::find_if(RankGoals.begin(), RankGoals.end(),
                                                [&](std::int64_t goal) { return goal < goals.ranktoset; });
                goals.ranktoset = below == RankGoals.end() ? 1 : *below;
                if (goals.ranktoset != 1) state = RewardStatus::NotComplete;
            }
        } else if (state == RewardStatus::NotComplete && goals.ranktoset < 1) {
            goals.ranktoset = 1; // a damaged goal; it is tested like any other, never granted
        }
        out.names[WeeklyRank] = "Rank " + std::to_string(goals.ranktoset) + " on  weekly leaderboard.";
    }
    out.names[SocialLogin] = "Login Facebook";
    // 10, 11: claimed mystery gifts and bonuses, the next multiple of 10 above the count.
    {
        Status& state = StateOf(status, MysteryBoxes);
        if (!keepsGoal(state, goals.ClaimMystery)) {
            goals.ClaimMystery = nextMultipleAbove(data.mysterycount, 10);
            state = RewardStatus::NotComplete;
        }
        out.names[MysteryBoxes] = "Claim " + CSharpExtensions::ToKMB(goals.ClaimMystery) + " Mystery Boxes";
    }
    {
        Status& state = StateOf(status, Bonuses);
        if (!keepsGoal(state, goals.ClaimBonus)) {
            goals.ClaimBonus = nextMultipleAbove(data.BonusCount, 10);
            state = RewardStatus::NotComplete;
        }
        out.names[Bonuses] = "Claim " + CSharpExtensions::ToKMB(goals.ClaimBonus) + " Bonuses";
    }

    for (int index = 0; index < MilestoneCount; ++index) out.rewards[index] = Reward;
    const auto rankAt = std::find(RankGoals.begin(), RankGoals.end(), goals.ranktoset);
    const int position = rankAt == RankGoals.end() ? 0 : static_cast<int>(rankAt - RankGoals.begin());
    // Goal 50 pays 20000, 25 pays 30000, 20 pays 45000. The goals have already moved by now, so
    // name and reward belong to the same goal. A goal outside the table is paid like the first.
    out.rewards[WeeklyRank] = GetIncrementValue(20000, 50, position, true);
    return out;
}

bool RewardRules::IsComplete(int index, const RewardData& data, const RewardPreviousTask& goals, const PlayerFacts& player) {
    switch (index) {
    case Level: return player.level >= goals.LevelToset;
    case BetTotal: return data.Bet >= goals.Betamount;
    case UnlockTables: return data.TablesUnlocked >= goals.tablesunlocked;
    // Roomindex is a set, so joining one table again adds nothing. The cast keeps the comparison
    // signed; unsigned, an unset goal of -1 would turn into a huge number.
    case PlayTables: return static_cast<std::int64_t>(goals.Roomindex.size()) >= goals.PlayedTables;
    case FirstFlush:
    case FirstStraightFlush:
    case FirstThreeKind:
    case FirstStraight: return flag(index, data);
    case WeeklyRank:
        // A rank of 0 means no reply yet and must not pass as better than first. With a goal of 5,
        // rank 3 counts among 6 players but not among 5.
        return data.rank != 0 && data.rank <= goals.ranktoset && player.weeklyPlayers > goals.ranktoset;
    case SocialLogin: return player.socialLinked;
    case MysteryBoxes: return data.mysterycount >= goals.ClaimMystery;
    case Bonuses: return data.BonusCount >= goals.ClaimBonus;
    default: return false;
    }
}

// Stops at the first level above, so the list has to be ascending: with 1, 3, 5, 10 and level 5
// the answer is 3. An empty list gives 0.
std::int64_t RewardRules::TablesUnlocked(std::int64_t level, std::span<const int> unlockLevels) {
    const auto firstAbove = std::find_if(unlockLevels.begin(), unlockLevels.end(), [level](int at) { return at > level; });
    return static_cast<std::int64_t>(firstAbove - unlockLevels.begin());
}

std::optional<std::int64_t> RewardRules::RankFromMessage(std::string_view message) {
    while (!message.empty() && message.front() == ' ') message.remove_prefix(1);
    while (!message.empty() && message.back() == ' ') message.remove_suffix(1);
    if (!message.empty() && message.front() == '+') message.remove_prefix(1);
    std::int64_t rank = 0;
    const auto [end, error] = std::from_chars(message.data(), message.data() + message.size(), rank);
    // The whole text has to be a number: "12th", a value too large for 64 bits and empty text all
    // give nothing.
    if (message.empty() || error != std::errc{} || end != message.data() + message.size()) return std::nullopt;
    return rank == 0 ? UnrankedRank : rank;
}

RewardRules::Progress RewardRules::GetProgressText(int index, const RewardData& data, const RewardPreviousTask& goals,
                                                   const PlayerFacts& player) {
    auto yesNo = [](bool done) { return Progress{done ? "1/1" : "0/1", done ? 1.0f : 0.0f}; };
    switch (index) {
    case Level:
        return {std::to_string(player.level) + "/" + std::to_string(goals.LevelToset), fraction(player.level, goals.LevelToset)};
    case BetTotal: return {ratio(data.Bet, goals.Betamount), fraction(data.Bet, goals.Betamount)};
    case UnlockTables:
        return {ratio(player.tableRowsUnlocked, goals.tablesunlocked), fraction(player.tableRowsUnlocked, goals.tablesunlocked)};
    case PlayTables: {
        const auto played = static_cast<std::int64_t>(goals.Roomindex.size());
        return {std::to_string(played) + "/" + std::to_string(goals.PlayedTables), fraction(played, goals.PlayedTables)};
    }
    case FirstFlush:
    case FirstStraightFlush:
    case FirstThreeKind:
    case FirstStraight: return yesNo(flag(index, data));
    case WeeklyRank: {
        // The bar is all or nothing, since a smaller rank is better and a done/needed ratio would
        // fill the wrong way.
        const float fill = IsComplete(WeeklyRank, data, goals, player) ? 1.0f : 0.0f;
        if (player.weeklyPlayers == 1) return {"needs a shared server", fill};
        // The text asks for one player more than the goal, as IsComplete demands: goal 5 needs 6.
        // A count of 0, not known, falls through to the plain rank.
        if (player.weeklyPlayers > 0 && player.weeklyPlayers <= goals.ranktoset)
            return {"Rank " + CSharpExtensions::ToKMB(data.rank) + ", needs " + std::to_string(goals.ranktoset + 1) + " players", fill};
        return {"Rank " + CSharpExtensions::ToKMB(data.rank), fill};
    }
    case SocialLogin: return yesNo(player.socialLinked);
    case MysteryBoxes: return {ratio(data.mysterycount, goals.ClaimMystery), fraction(data.mysterycount, goals.ClaimMystery)};
    case Bonuses: return {ratio(data.BonusCount, goals.ClaimBonus), fraction(data.BonusCount, goals.ClaimBonus)};
    default: return {"nobar", 0};
    }
}

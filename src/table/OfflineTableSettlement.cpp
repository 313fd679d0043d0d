// The settlement: naming both hands, paying Ante and Play, Super Bonus and Queens Up, counting
// the round and moving the level bar, and the short routines that show each bet's outcome.
#include "table/OfflineTable.h"

#include "cards/RoundSettlement.h"
#include "cards/Rules.h"
#include "cards/Scoring.h"
#include "cards/ScoringCards.h"
#include "platform/engine/Log.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "profile/LocalPlayer.h"
#include "fx/LevelUpHandler.h"
#include "online/CoreWebAPI.h"
#include "profile/DailyTask1.h"
#include "profile/DailyTaskAchievement.h"
#include "cards/SuperBonusPayout.h"
#include "profile/GameRewards.h"

namespace {

// Settles a dealt round from AllCards and tableBets. CalculateResult names both hands, then
// handles Ante with Play, Super Bonus and Queens Up in turn, each through one settle step that
// pays, counts and saves, paired with a short routine that shows the outcome. Level progress
// follows, the stored round is dropped, and gameends closes the round. The show routines never
// pay; they set the amount labels and start chip flights. The bets must stay in tableBets until
// the end, because payments, labels, flights and level progress all read them.
constexpr const char* AnteKey = "AnteBox";
constexpr const char* SuperKey = "SuperBox";
constexpr const char* QueensKey = "QueensUp";
constexpr const char* PlayKey = "PlayBox";

std::string dollars(std::int64_t amount) { return "$" + std::to_string(amount); }

// Records the first winning hand of four categories; other categories change nothing, and setting
// a mark again has no effect. The Ante and Play win calls it, so a losing flush is not marked.
void markFirstHand(int category) {
    auto& task = GameRewards::RewardsTaskVariable;
    if (category == Custom::Scoring::FLUSH) task.FirstFlush = true;
    else if (category == Custom::Scoring::STRAIGHT) task.FirstStraight = true;
    else if (category == Custom::Scoring::THREEOFAKIND) task.FirstThreeKind = true;
    else if (category == Custom::Scoring::STRAIGHTFLUSH) task.FirstStraightFlush = true;
}

// Called when either side wins against a qualifying dealer; ties and rounds where the dealer does
// not qualify don't reach it.
void dailyTasksSawRound() {
    if (DailyTaskAchievement::instance)
        DailyTaskAchievement::instance->UpdateDailyTaskValues(static_cast<int>(GameRewards::RewardsTaskVariable.mysterycount));
}

// Raises each counter by one; the settlement step that counts saves them with its payment.
void count(auto&... counters) { ((counters += 1), ...); }

// The names in playerStats don't tell what they count: here TwinAmt rises with wins, MpPlayedNo
// with losses and BadgesNo with pushes. All three outcome counters also raise
// GamePlayedOfflineLocal, so a settled Ante adds one game whichever is used.
void countWin() {
    count(LocalPlayer::WinsCount, GameRewards::playerStats.TwinAmt, LocalPlayer::WinsCountLocal, LocalPlayer::GamePlayedOfflineLocal);
}

void countLoss() {
    count(LocalPlayer::LoseCount, GameRewards::playerStats.MpPlayedNo, LocalPlayer::LoseCountLocal, LocalPlayer::GamePlayedOfflineLocal);
}

void countPush() {
    count(LocalPlayer::PushCountLocal, GameRewards::playerStats.BadgesNo, LocalPlayer::GamePlayedOfflineLocal);
}

void countQueensUpPlayed() {
    count(LocalPlayer::BonusPlayCount, GameRewards::playerStats.MaxBetNo, LocalPlayer::BonusPlayLocalCount);
}

// Includes the played count, so a winning Queens Up must use this alone and a losing one
// countQueensUpPlayed alone. BonusFoldCount rises on wins here, whatever its name suggests.
void countQueensUpWon() {
    countQueensUpPlayed();
    count(LocalPlayer::BonusFoldCount, GameRewards::playerStats.MaxWinNo, LocalPlayer::BonusFoldLocalCount);
}

} // namespace

engine::Routine OfflineTable::CalculateResult() {
    // The split below takes the first five cards and the rest, so any other count can't be judged.
    // The round is still closed, with nothing paid or counted, so the table doesn't hang.
    if (AllCards.size() != 10) {
        engine::Log::Error("the settlement needs the round's ten cards");
        gameends();
        co_return;
    }
    // Each step pays, counts and marks itself settled in one save, so a kill between steps keeps
    // every count with its chips. A step that a resumed round finds settled is shown again but
    // neither paid nor counted twice.
    const auto settle = [this](int step, std::int64_t returned, void (*counts)()) {
        // The guard skips the whole step, save included. The mark must come before SaveProgress,
        // or the payment could be on disk without the note that stops it being paid again after a
        // resume.
        if (settledAlready(step)) return;
        if (returned > 0) AddBet(returned);
        if (counts) counts();
        markSettled(step);
        if (DailyTask1::instance) DailyTask1::instance->saveDailyTask(); // the day's task progress the round made
        GameRewards::SaveProgress();
    };
    // Read before any step settles, because settle marks the step and a later check would say it
    // is closed. It guards the task updates made outside settle.
    const bool antePlayOpen = !settledAlready(DealtRound::SettledAntePlay);
    // Grows even for steps a resumed round already paid, so the total shown covers the whole round
    // while the balance gets only what is still owed.
    std::int64_t totalWon = 0;
    const Custom::CardList player(AllCards.begin(), AllCards.begin() + 5);
    const Custom::CardList dealer(AllCards.begin() + 5, AllCards.end());
    const int dealerCategory = Custom::Scoring::CalculatePoints(dealer);
    const int playerCategory = Custom::Scoring::CalculatePoints(player);

    // 1. Naming
    if (ResultTxtParent) ResultTxtParent->SetActive(true);
    if (engine::Text* text = resultText(0)) text->text = Custom::Rules::CalculateNamePlus(dealerCategory, dealer);
    if (engine::Text* text = resultText(1)) text->text = Custom::Rules::CalculateNamePlus(playerCategory, player);
    if (engine::Text* text = resultText(2)) text->text.clear();
    co_await engine::WaitForSeconds{1.5};

    // 2. The dealer's scoring cards
    std::array<engine::Image*, 5> dealerSlots{};
    for (int i = 0; i < 5; ++i) dealerSlots[static_cast<std::size_t>(i)] = dealerCardImage(i);
    highlightScoringCards(dealer, dealerCategory, dealerSlots);

    // 3. Ante and Play
    const std::int64_t anteBet = tableBets.betOf(AnteKey);
    const std::int64_t playBet = tableBets.betOf(PlayKey);
    if (anteBet >= 1) {
        using Custom::AntePlayOutcome;
        const AntePlayOutcome outcome = Custom::RoundSettlement::JudgeAntePlay(dealer, player);
        const std::int64_t returned = Custom::RoundSettlement::AntePlayReturned(outcome, anteBet, playBet);
        // Computed for every outcome but stored only when one side beats the other, so a tie or a
        // dealer who doesn't qualify leaves the streaks as they were.
        const Custom::Streaks streaks =
            Custom::RoundSettlement::StreaksAfter({LocalPlayer::Lastplayerwin, LocalPlayer::LastWin}, outcome);
        if (outcome == AntePlayOutcome::DealerNotQualifiedPaid || outcome == AntePlayOutcome::DealerNotQualifiedLost)
            showResultMessage("Dealer does not qualify");
        switch (outcome) {
        case AntePlayOutcome::DealerNotQualifiedPaid:
            // Payment follows the animation here, while a tie pays first. If the round stops
            // during the animation the step is still open, so a resumed round pays it.
            co_await SHowWinPlay(1);
            co_await engine::WaitForSeconds{0.2};
            totalWon += returned;
            settle(DealtRound::SettledAntePlay, returned, countWin);
            break;
        case AntePlayOutcome::DealerNotQualifiedLost:
            co_await SHowLoseAntePlay();
            co_await engine::WaitForSeconds{0.2};
            settle(DealtRound::SettledAntePlay, 0, countLoss);
            break;
        case AntePlayOutcome::Tie:
            totalWon = returned;
            settle(DealtRound::SettledAntePlay, returned, countPush);
            showResultMessage("It's a tie");
            speak("It's a push.");
            co_await SHowPushAnimation(1);
            co_await engine::WaitForSeconds{0.2};
            break;
        case AntePlayOutcome::PlayerWins:
            LocalPlayer::LastWin = streaks.dealerWins;
            LocalPlayer::Lastplayerwin = streaks.playerWins;
            speak("You win.");
            showResultMessage("You win.");
            // Has to run before settle, which writes the daily task progress together with the
            // payment.
            if (antePlayOpen) dailyTasksSawRound();
            co_await SHowWinAntePlay();
            co_await engine::WaitForSeconds{0.2};
            totalWon = returned;
            // The win is counted with its payment and its first-hand mark, in one save.
            if (antePlayOpen) markFirstHand(playerCategory);
            settle(DealtRound::SettledAntePlay, returned, countWin);
            break;
        case AntePlayOutcome::DealerWins:
            LocalPlayer::LastWin = streaks.dealerWins;
            LocalPlayer::Lastplayerwin = streaks.playerWins;
            speak("You lose.");
            showResultMessage("You lose.");
            if (antePlayOpen) dailyTasksSawRound();
            settle(DealtRound::SettledAntePlay, 0, countLoss);
            co_await SHowLoseAntePlay();
            co_await engine::WaitForSeconds{0.2};
            break;
        case AntePlayOutcome::Undecided: break;
        }
    }

    // 4. Super Bonus
    const Custom::SuperBonusResult superBonus = Custom::RoundSettlement::SettleSuperBonus(player, tableBets.betOf(SuperKey));
    const bool superPaid = superBonus.outcome != Custom::SideBetOutcome::Lost;
    if (superPaid) totalWon += superBonus.returned;
    // No counters belong to this bet, hence the null. It is paid before its animation, so the
    // chips are saved whatever happens during the show.
    settle(DealtRound::SettledSuperBonus, superPaid ? superBonus.returned : 0, nullptr);
    switch (superBonus.outcome) {
    case Custom::SideBetOutcome::Won: co_await SHowWinSuperBonus(superBonus.factor); break;
    case Custom::SideBetOutcome::Push: co_await SHowPushSuperBonus(); break;
    case Custom::SideBetOutcome::Lost: co_await SHowLoseSuperBonus(); break;
    }
    co_await engine::WaitForSeconds{0.2};

    // 5. Queens Up
    if (tableBets.ContainsKey(QueensKey)) {
        const std::int64_t queensBet = tableBets.betOf(QueensKey);
        if (queensBet < 1) settle(DealtRound::SettledQueensUp, 0, countQueensUpPlayed);
        if (queensBet >= 1) {
            const Custom::QueensUpResult queens = Custom::RoundSettlement::SettleQueensUp(player, queensBet);
            // Only Won pays; every other outcome is shown and counted as a loss.
            if (queens.outcome != Custom::SideBetOutcome::Won) {
                settle(DealtRound::SettledQueensUp, 0, countQueensUpPlayed);
                co_await SHowLoseQueensUp();
                co_await engine::WaitForSeconds{0.2};
            } else {
                totalWon += queens.returned;
                settle(DealtRound::SettledQueensUp, queens.returned, countQueensUpWon);
                co_await SHowWinQueensUp(queens.factor);
                co_await engine::WaitForSeconds{0.2};
            }
        }
    }

    // 6. Level progress for every chip staked; the Play shares the Ante's chips.
    const auto onLevelUp = [this] { OnLevelUp(); };
    // Chips are gathered first, so a level-up callback never runs while tableBets is being walked.
    std::vector<int> chips;
    for (const auto& [spot, record] : tableBets) chips.insert(chips.end(), record.lineChip->begin(), record.lineChip->end());
    // A chip earns its denomination index plus one. Ante chips 0 and 2 add 1 + 3 = 4, and a Play
    // sharing that list adds another 4; other spots add their own.
    for (int chip : chips) LocalPlayer::AppendProgress(chip + 1, onLevelUp);
    // Every payment of the round and its level progress are on disk before the round is shown
    // over, and the round leaves the store in the same flush.
    round_.reset();
    DealtRound::Forget();
    GameRewards::SaveProgress();

    // 7 to 9
    if (TotalWins) TotalWins->text = dollars(totalWon);
    gameends();
    // Started on the web component and not awaited, so the finished round doesn't wait for the
    // network.
    if (auto* web = CoreWebAPI::instance) web->StartCoroutine(web->UpdateUserSeesion());
}

void OfflineTable::OnLevelUp() {
    // The callback adds no chips: it sends zero through the same AddBet that payouts use.
    LevelUpHandler::OnLevelUp([this] { AddBet(0); });
}

// Starts one flight for each chip on the spot and returns without waiting. An empty spot starts
// nothing, so callers can name the Play line even when no Play was made. The list is copied so the
// loop doesn't depend on the record staying unchanged.
void OfflineTable::startOnLine(int line, std::string_view spot, engine::Routine (OfflineTable::*motion)(engine::Element*, int)) {
    const std::vector<int>* chips = chipsOn(spot);
    if (!chips) return;
    for (int k : std::vector<int>(*chips)) StartCoroutine((this->*motion)(lineChip(line, k), k));
}

// The pointer refers to the list held by the bet record, so it is good only while that record
// lives; callers copy the list before starting flights.
const std::vector<int>* OfflineTable::chipsOn(std::string_view spot) const {
    const auto* record = tableBets.get(spot);
    return record ? record->lineChip.get() : nullptr;
}

engine::Routine OfflineTable::SHowLoseAntePlay() {
    setWinText(AnteLine, "$0");
    setWinText(PlayLine, "$0");
    startOnLine(AnteLine, AnteKey, &OfflineTable::ChipTowardsStack);
    startOnLine(PlayLine, PlayKey, &OfflineTable::ChipTowardsStack);
    // The pause merely lets the flights begin; they continue while the settlement moves on.
    co_await engine::WaitForSeconds{0.01};
}

// The labels show the stakes, since both bets win even money. Chips fly from the stack to the
// line, and one second later the line's chips go to the player, so the win is seen arriving before
// it is collected.
engine::Routine OfflineTable::SHowWinAntePlay() {
    setWinText(AnteLine, dollars(tableBets.betOf(AnteKey)));
    setWinText(PlayLine, dollars(tableBets.betOf(PlayKey)));
    startOnLine(AnteLine, AnteKey, &OfflineTable::ChipfromStack);
    startOnLine(PlayLine, PlayKey, &OfflineTable::ChipfromStack);
    co_await engine::WaitForSeconds{1};
    startOnLine(AnteLine, AnteKey, &OfflineTable::ChipTowardsBottom);
    startOnLine(PlayLine, PlayKey, &OfflineTable::ChipTowardsBottom);
}

// The factor is unused: a push shows no amount, and the stake was returned by the settle step
// before this runs.
engine::Routine OfflineTable::SHowPushAnimation(int) {
    LocalPlayer::SaveLocalPlayer();
    setWinText(AnteLine, "Push");
    setWinText(PlayLine, "Push");
    startOnLine(AnteLine, AnteKey, &OfflineTable::ChipTowardsBottom);
    startOnLine(PlayLine, PlayKey, &OfflineTable::ChipTowardsBottom);
    co_await engine::WaitForSeconds{1};
}

// The Ante is shown as returned and the Play as winning its own stake. The factor is unused.
engine::Routine OfflineTable::SHowWinPlay(int) {
    LocalPlayer::SaveLocalPlayer();
    setWinText(AnteLine, "Push");
    setWinText(PlayLine, dollars(tableBets.betOf(PlayKey)));
    startOnLine(AnteLine, AnteKey, &OfflineTable::ChipTowardsBottom);
    startOnLine(PlayLine, PlayKey, &OfflineTable::ChipTowardsBottom);
    co_await engine::WaitForSeconds{1};
}

engine::Routine OfflineTable::SHowLoseSuperBonus() {
    setWinText(SuperLine, "$0");
    startOnLine(SuperLine, SuperKey, &OfflineTable::ChipTowardsStack);
    co_await engine::WaitForSeconds{0.01};
}

engine::Routine OfflineTable::SHowPushSuperBonus() {
    setWinText(SuperLine, "Push");
    startOnLine(SuperLine, SuperKey, &OfflineTable::ChipTowardsBottom);
    co_await engine::WaitForSeconds{0.01};
}

engine::Routine OfflineTable::SHowWinSuperBonus(float factor) {
    // The net win in plain digits, from the same exact payout the balance received.
    setWinText(SuperLine, dollars(Custom::SuperBonusPayout::NetWin(tableBets.betOf(SuperKey), factor)));
    startOnLine(SuperLine, SuperKey, &OfflineTable::ChipfromStack);
    co_await engine::WaitForSeconds{0.01};
    // Only a hundredth of a second after the first flights, so the chips from the stack and those
    // going to the player move almost together, unlike the Ante's win.
    startOnLine(SuperLine, SuperKey, &OfflineTable::ChipTowardsBottom);
}

engine::Routine OfflineTable::SHowLoseQueensUp() {
    setWinText(QueensLine, "$0");
    startOnLine(QueensLine, QueensKey, &OfflineTable::ChipTowardsStack);
    co_await engine::WaitForSeconds{0.01};
}

engine::Routine OfflineTable::SHowWinQueensUp(int factor) {
    // The factor includes the stake, so the label takes one off: a bet of 10 at factor 5 shows
    // $40.
    setWinText(QueensLine, dollars(tableBets.betOf(QueensKey) * (factor - 1)));
    // Two passes send each chip's pair of flights twice, so the win looks larger than a single
    // stack. The number of passes does not depend on the factor.
    for (int pass = 0; pass < 2; ++pass)
        if (const std::vector<int>* chips = chipsOn(QueensKey))
            for (int k : std::vector<int>(*chips)) {
                StartCoroutine(ChipfromStack(lineChip(QueensLine, k), k));
                StartCoroutine(ChipTowardsBottom(lineChip(QueensLine, k), k));
            }
    co_await engine::WaitForSeconds{1};
}

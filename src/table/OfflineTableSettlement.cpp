// The settlement: naming both hands, paying Ante and Play, Super Bonus and Queens Up, counting
// the round and moving the level bar, and the short routines that show each bet's outcome.
#include "table/OfflineTable.h"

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
#include "profile/DailyTaskAchievement.h"
#include "table/SuperBonusPayout.h"
#include "profile/GameRewards.h"

namespace {

constexpr const char* AnteKey = "AnteBox";
constexpr const char* SuperKey = "SuperBox";
constexpr const char* QueensKey = "QueensUp";
constexpr const char* PlayKey = "PlayBox";

std::string dollars(std::int64_t amount) { return "$" + std::to_string(amount); }

void markFirstHand(int category) {
    auto& task = GameRewards::RewardsTaskVariable;
    if (category == Custom::Scoring::FLUSH) task.FirstFlush = true;
    else if (category == Custom::Scoring::STRAIGHT) task.FirstStraight = true;
    else if (category == Custom::Scoring::THREEOFAKIND) task.FirstThreeKind = true;
    else if (category == Custom::Scoring::STRAIGHTFLUSH) task.FirstStraightFlush = true;
}

void dailyTasksSawRound() {
    if (DailyTaskAchievement::instance)
        DailyTaskAchievement::instance->UpdateDailyTaskValues(static_cast<int>(GameRewards::RewardsTaskVariable.mysterycount));
}

} // namespace

engine::Routine OfflineTable::CalculateResult() {
    if (AllCards.size() != 10) {
        engine::Log::Error("the settlement needs the round's ten cards");
        gameends();
        co_return;
    }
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

    // 3. Ante and Play. A payment is saved in the frame that shows it, so a crash never keeps
    // less than the screen showed.
    const std::int64_t anteBet = tableBets.betOf(AnteKey);
    const std::int64_t playBet = tableBets.betOf(PlayKey);
    if (anteBet >= 1) {
        const int result = Custom::Rules::CalculateScoreBankervsPlayer(dealer, player);
        if (!Custom::Rules::DealerQualify(dealer)) {
            showResultMessage("Dealer does not qualify");
            if (result != 0) {
                co_await SHowWinPlay(1);
                co_await engine::WaitForSeconds{0.2};
                totalWon += anteBet + 2 * playBet;
                AddBet(anteBet + 2 * playBet);
                LocalPlayer::WinsCount += 1;
                GameRewards::playerStats.TwinAmt += 1;
                LocalPlayer::WinsCountLocal += 1;
                LocalPlayer::GamePlayedOfflineLocal += 1;
                LocalPlayer::SaveLocalPlayer();
            } else {
                co_await SHowLoseAntePlay();
                co_await engine::WaitForSeconds{0.2};
                LocalPlayer::LoseCount += 1;
                GameRewards::playerStats.MpPlayedNo += 1;
                LocalPlayer::LoseCountLocal += 1;
                LocalPlayer::GamePlayedOfflineLocal += 1;
                LocalPlayer::SaveLocalPlayer();
            }
        } else if (result == 2) {
            totalWon = anteBet + playBet;
            AddBet(anteBet + playBet);
            LocalPlayer::PushCountLocal += 1;
            GameRewards::playerStats.BadgesNo += 1;
            LocalPlayer::GamePlayedOfflineLocal += 1;
            LocalPlayer::SaveLocalPlayer();
            showResultMessage("It's a tie");
            speak("It's a push.");
            co_await SHowPushAnimation(1);
            co_await engine::WaitForSeconds{0.2};
        } else if (result == 1) {
            LocalPlayer::LastWin = 0;
            LocalPlayer::Lastplayerwin += 1;
            speak("You win.");
            showResultMessage("You win.");
            LocalPlayer::WinsCount += 1;
            GameRewards::playerStats.TwinAmt += 1;
            LocalPlayer::WinsCountLocal += 1;
            LocalPlayer::GamePlayedOfflineLocal += 1;
            LocalPlayer::SaveLocalPlayer();
            dailyTasksSawRound();
            co_await SHowWinAntePlay();
            co_await engine::WaitForSeconds{0.2};
            totalWon = 2 * (anteBet + playBet);
            AddBet(2 * (anteBet + playBet));
            LocalPlayer::SaveLocalPlayer();
            markFirstHand(playerCategory);
            if (GameRewards::instance) GameRewards::instance->SaveRewardData();
        } else if (result == 0) {
            LocalPlayer::LastWin += 1;
            LocalPlayer::Lastplayerwin = 0;
            speak("You lose.");
            showResultMessage("You lose.");
            LocalPlayer::LoseCount += 1;
            GameRewards::playerStats.MpPlayedNo += 1;
            LocalPlayer::LoseCountLocal += 1;
            LocalPlayer::GamePlayedOfflineLocal += 1;
            LocalPlayer::SaveLocalPlayer();
            dailyTasksSawRound();
            co_await SHowLoseAntePlay();
            co_await engine::WaitForSeconds{0.2};
        }
    }

    // 4. Super Bonus
    const std::int64_t superBet = tableBets.betOf(SuperKey);
    if (superBet < 1) {
        co_await SHowLoseSuperBonus();
        co_await engine::WaitForSeconds{0.2};
    } else {
        const float factor = Custom::Scoring::CalculateSuperPoints(player);
        if (factor > 0) {
            const std::int64_t won = SuperBonusPayout::Returned(superBet, factor);
            totalWon += won;
            AddBet(won);
            LocalPlayer::SaveLocalPlayer();
            co_await SHowWinSuperBonus(factor);
            co_await engine::WaitForSeconds{0.2};
        } else if (playerCategory != 0) {
            totalWon += superBet;
            AddBet(superBet);
            LocalPlayer::SaveLocalPlayer();
            co_await SHowPushSuperBonus();
            co_await engine::WaitForSeconds{0.2};
        } else {
            co_await SHowLoseSuperBonus();
            co_await engine::WaitForSeconds{0.2};
        }
    }

    // 5. Queens Up
    if (tableBets.ContainsKey(QueensKey)) {
        LocalPlayer::BonusPlayCount += 1;
        GameRewards::playerStats.MaxBetNo += 1;
        LocalPlayer::BonusPlayLocalCount += 1;
        LocalPlayer::SaveLocalPlayer();
        const std::int64_t queensBet = tableBets.betOf(QueensKey);
        if (queensBet >= 1) {
            const int factor = Custom::Scoring::CalculateQueensPoints(player);
            if (factor < 1) {
                co_await SHowLoseQueensUp();
                co_await engine::WaitForSeconds{0.2};
            } else {
                totalWon += queensBet * factor;
                AddBet(queensBet * factor);
                LocalPlayer::BonusFoldCount += 1;
                GameRewards::playerStats.MaxWinNo += 1;
                LocalPlayer::BonusFoldLocalCount += 1;
                LocalPlayer::SaveLocalPlayer();
                co_await SHowWinQueensUp(factor);
                co_await engine::WaitForSeconds{0.2};
            }
        }
    }

    // 6. Level progress for every chip staked; the Play shares the Ante's chips.
    const auto onLevelUp = [this] { OnLevelUp(); };
    std::vector<int> chips;
    for (const auto& [spot, record] : tableBets) chips.insert(chips.end(), record.lineChip->begin(), record.lineChip->end());
    for (int chip : chips) LocalPlayer::AppendProgress(chip + 1, onLevelUp);
    // Every payment of the round and its level progress are on disk before the round is shown over.
    LocalPlayer::SaveLocalPlayer();

    // 7 to 9
    if (TotalWins) TotalWins->text = dollars(totalWon);
    gameends();
    if (auto* web = CoreWebAPI::instance) web->StartCoroutine(web->UpdateUserSeesion());
}

void OfflineTable::OnLevelUp() {
    LevelUpHandler::OnLevelUp([this] { AddBet(0); });
}

void OfflineTable::startOnLine(int line, std::string_view spot, engine::Routine (OfflineTable::*motion)(engine::Element*, int)) {
    const std::vector<int>* chips = chipsOn(spot);
    if (!chips) return;
    for (int k : std::vector<int>(*chips)) StartCoroutine((this->*motion)(lineChip(line, k), k));
}

const std::vector<int>* OfflineTable::chipsOn(std::string_view spot) const {
    const auto* record = tableBets.get(spot);
    return record ? record->lineChip.get() : nullptr;
}

engine::Routine OfflineTable::SHowLoseAntePlay() {
    setWinText(AnteLine, "$0");
    setWinText(PlayLine, "$0");
    startOnLine(AnteLine, AnteKey, &OfflineTable::ChipTowardsStack);
    startOnLine(PlayLine, PlayKey, &OfflineTable::ChipTowardsStack);
    co_await engine::WaitForSeconds{0.01};
}

engine::Routine OfflineTable::SHowWinAntePlay() {
    setWinText(AnteLine, dollars(tableBets.betOf(AnteKey)));
    setWinText(PlayLine, dollars(tableBets.betOf(PlayKey)));
    startOnLine(AnteLine, AnteKey, &OfflineTable::ChipfromStack);
    startOnLine(PlayLine, PlayKey, &OfflineTable::ChipfromStack);
    co_await engine::WaitForSeconds{1};
    startOnLine(AnteLine, AnteKey, &OfflineTable::ChipTowardsBottom);
    startOnLine(PlayLine, PlayKey, &OfflineTable::ChipTowardsBottom);
}

engine::Routine OfflineTable::SHowPushAnimation(int) {
    LocalPlayer::SaveLocalPlayer();
    setWinText(AnteLine, "Push");
    setWinText(PlayLine, "Push");
    startOnLine(AnteLine, AnteKey, &OfflineTable::ChipTowardsBottom);
    startOnLine(PlayLine, PlayKey, &OfflineTable::ChipTowardsBottom);
    co_await engine::WaitForSeconds{1};
}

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
    setWinText(SuperLine, dollars(SuperBonusPayout::NetWin(tableBets.betOf(SuperKey), factor)));
    startOnLine(SuperLine, SuperKey, &OfflineTable::ChipfromStack);
    co_await engine::WaitForSeconds{0.01};
    startOnLine(SuperLine, SuperKey, &OfflineTable::ChipTowardsBottom);
}

engine::Routine OfflineTable::SHowLoseQueensUp() {
    setWinText(QueensLine, "$0");
    startOnLine(QueensLine, QueensKey, &OfflineTable::ChipTowardsStack);
    co_await engine::WaitForSeconds{0.01};
}

engine::Routine OfflineTable::SHowWinQueensUp(int factor) {
    setWinText(QueensLine, dollars(tableBets.betOf(QueensKey) * (factor - 1)));
    for (int pass = 0; pass < 2; ++pass)
        if (const std::vector<int>* chips = chipsOn(QueensKey))
            for (int k : std::vector<int>(*chips)) {
                StartCoroutine(ChipfromStack(lineChip(QueensLine, k), k));
                StartCoroutine(ChipTowardsBottom(lineChip(QueensLine, k), k));
            }
    co_await engine::WaitForSeconds{1};
}

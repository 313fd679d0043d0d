#pragma once
// One offline table: the player against the dealer, round after round. Chips go on the Ante
// (which always stakes an equal Super Bonus) and on the Queens Up; "Deal" deals five cards to
// each side; the player folds or plays one or three times the Ante; the settlement pays every
// bet, counts the round and moves the level bar. The motions of cards and chips and the table's
// labels are driven from here too.
//
// Every element a field refers to is scene data wired by the scene builder; Start looks up the
// children it needs once, so no round step searches the tree.
#include "cards/Cards.h"
#include "platform/engine/Component.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vec3.h"
#include "profile/DealtRound.h"
#include "table/BetDictionary.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Element;
class Image;
class Text;
} // namespace engine

class OfflineTable : public engine::Component {
public:
    // Phases shown by RevealButton.
    static constexpr int PhaseNone = 0;     // settling, or between phases
    static constexpr int PhaseBetting = 1;  // "Deal", "Undo"
    static constexpr int PhaseDecision = 2; // "bet1", "Fold", and "bet3" when allowed
    static constexpr int PhaseOver = 3;     // "Clear", "Rebet"

    // Speed factors of the motions.
    static constexpr float DealSpeed = 1.5f;
    static constexpr float ClearCardSpeed = 1.5f;
    static constexpr float PlaceChipSpeed = 2.0f;
    static constexpr float ChipBottomSpeed = 1.3f;
    static constexpr float ChipFromStackSpeed = 0.9f;
    static constexpr float ChipToStackSpeed = 1.0f;
    static constexpr float MovingChipLifetime = 2.0f; // a flying chip is removed by then whatever its progress
    static constexpr float MotionSpeed = 400.0f;
    // Motions measure distance on a surface 180 units wide, so they take the same time on any screen.
    static constexpr float MotionScale = 180.0f / 1920.0f;

    // Round state
    BetDictionary tableBets;                    // this round's bets by spot name
    BetDictionary lasttablebets;                // the previous round's bets, for Rebet
    Custom::CardList AllCards;                  // 0..4 the player's cards, 5..9 the dealer's
    std::array<std::int64_t, 4> offlineChipsValues{}; // the table's chip denominations
    std::int64_t TABLEMAX = 0;                  // the table's maximum total of bets
    int selectedChip = 0;                       // denomination index of the chosen chip
    bool ante = true;                           // betting is open
    bool isFold = false;                        // the player folded this round
    bool dealing = false;                       // a deal was accepted and its cards are still coming: no more bets
    static inline bool placingBet = false;      // a placed chip is still flying to its line

    // Scene data: the table
    std::array<engine::Element*, 4> tableHighlighters{}; // spot highlights: 0 Ante, 1 Super Bonus, 2 Play, 3 Queens Up
    std::vector<engine::Sprite> TableSprites;   // felt pictures, at least six
    engine::Image* tableImage = nullptr;        // the room behind the table
    engine::Image* table = nullptr;             // the felt
    engine::Element* BetsRootParent = nullptr;  // the four chip selectors; child k is denomination k
    engine::Element* TableBetPositions = nullptr; // the bet-spot controls
    engine::Element* ControlButtons = nullptr;  // the control buttons, by name

    // Scene data: motions and labels
    engine::Element* chipsAnimationLayer = nullptr; // parent of every moving card and chip
    engine::Prefab movingChipTemplate;
    engine::Prefab movingCardTemplate;
    std::vector<engine::Sprite> TableCards;     // 52 faces by face index, then the back
    std::array<engine::Sprite, 4> tableChipsTypes{}; // chip pictures by denomination
    engine::Element* AnimatedAnteChipParent = nullptr;   // bet lines: child k is the chip of denomination k
    engine::Element* AnimatedSuperChipParent = nullptr;
    engine::Element* AnimatedQueensChipParent = nullptr;
    engine::Element* AnimatedPlayChipParent = nullptr;
    engine::Image* CardImage = nullptr;         // the deck; dealt cards start here
    engine::Element* stackImage = nullptr;      // the dealer's stack
    engine::Element* PlayerCards = nullptr;     // five card slots each
    engine::Element* DealerCards = nullptr;
    engine::Element* BetTxtParent = nullptr;    // bet amounts: 0 Ante, 1 Super Bonus, 2 Play, 3 Queens Up
    engine::Element* WinTxtParent = nullptr;    // amounts won, in the same order
    engine::Element* ResultTxtParent = nullptr; // 0 dealer's hand, 1 player's hand, 2 the result; each text is its slot's first child
    engine::Text* TotalBets = nullptr;
    engine::Text* TotalWins = nullptr;
    engine::Text* PlayerBalance = nullptr;
    engine::Text* Playerlevel = nullptr;
    engine::Text* PlayerName = nullptr;
    engine::Image* PlayerImage = nullptr;
    engine::Image* PlayerLevelProgress = nullptr;
    std::vector<engine::Sprite> AvtarSprite;    // avatars by LocalPlayer::AvatarIndex

    // Where a round's ten cards come from: the dealer-favouring deal with the winning streak,
    // unless a test or a replay installs another source.
    std::function<Custom::CardList(int)> cardSource;

    void Start() override;
    void Update() override; // the back key asks to leave, as BACK does
    void OnApplicationQuit() override;

    // Entry points, called with the pressed control's name
    void OnChipClicked(std::string_view btnName);        // "chipLow", "chipMid", "chipHigh", "chip777"
    void OnButtonClicked(std::string_view btnName);      // "AnteBox", "QueensUp"
    void ControlButtonClicked(std::string_view btnName); // "Deal", "Undo", "bet1", "bet3", "Fold", "Clear", "Rebet", "Store", "Back"

    // Bets and balance
    void placeBet(const std::string& name, std::int64_t betvalue); // one chip on a spot, with the balance and table-maximum checks
    void addbet(const std::string& name, std::int64_t betvalue);   // record the chosen chip on a spot
    bool CollectBet(std::int64_t bet);  // take a stake from the balance when it covers it; whether it did
    void AddBet(std::int64_t bet);      // return chips to the balance
    void RevealButton(int number);      // show the buttons of a phase
    void ShowHighlighter(int index, bool canHighlight);
    void gameends();                    // the round is over: snapshot for Rebet, "Clear" and "Rebet"

    // Round routines
    engine::Routine DealCards();        // shows the ten cards of AllCards as they are dealt
    engine::Routine ResumeRound(int decision); // a stored round dealt again, then on from its decision
    engine::Routine foldFunction();
    engine::Routine RebetFuntion();
    engine::Routine CheckForRewardComplete();
    engine::Routine ClearTable();       // Clear's sweep, then betting opens

    // Settlement
    engine::Routine CalculateResult();
    engine::Routine SHowLoseAntePlay();
    engine::Routine SHowWinAntePlay();
    engine::Routine SHowPushAnimation(int factor);
    engine::Routine SHowWinPlay(int factor);
    engine::Routine SHowLoseSuperBonus();
    engine::Routine SHowPushSuperBonus();
    engine::Routine SHowWinSuperBonus(float factor);
    engine::Routine SHowLoseQueensUp();
    engine::Routine SHowWinQueensUp(int factor);
    void OnLevelUp();                   // the level-up handler bound to this table

    // HUD
    void updateUI();                    // balance, level, name, progress bar, picture
    void updateBets();                  // TotalBets: "$" + the sum of the bets
    engine::Routine LoadProfilePicture();
    engine::Element* CanvasTransform(); // where table toasts are shown
    engine::Sprite ChipSprite(std::int64_t chipValue) const;

    // Motions
    engine::Routine MoveAnimation(std::shared_ptr<engine::Element> chip, engine::Vec3 from, engine::Vec3 to, float speedFactor);
    engine::Routine DealCardsAtPoistions(int cardposition, engine::Element* target, int type);
    engine::Routine ClearCardsAtPoistions(int cardposition, engine::Element* target, int type);
    engine::Routine FlipCards(engine::Element* child, int cardIndex);
    engine::Routine ClearChipsAndCards();
    engine::Routine PlaceChipAtLine(engine::Element* target, int selectedChip);
    engine::Routine ChipTowardsBottom(engine::Element* start, int selectedChip);
    engine::Routine ChipfromStack(engine::Element* start, int selectedChip);
    engine::Routine ChipTowardsStack(engine::Element* start, int selectedChip);
    engine::Routine PLacePlayChips(int factor);

    // What tests and tools read
    engine::Text* betText(int index) const { return betTexts_[static_cast<std::size_t>(index)]; }
    engine::Text* winText(int index) const { return winTexts_[static_cast<std::size_t>(index)]; }
    engine::Text* resultText(int index) const { return resultTexts_[static_cast<std::size_t>(index)]; }
    engine::Image* playerCardImage(int index) const { return playerSlots_[static_cast<std::size_t>(index)]; }
    engine::Image* dealerCardImage(int index) const { return dealerSlots_[static_cast<std::size_t>(index)]; }

private:
    // The lines in the order of the amount labels.
    enum Line { AnteLine = 0, SuperLine = 1, PlayLine = 2, QueensLine = 3 };

    void cacheSceneElements();
    void bindControls();
    void play(std::string_view clip) const;
    void dialog(const std::string& message) const;
    void refuseForBalance() const;
    void startPlay(int factor);
    void startFold();
    void undo();
    void clear();
    void rebet();
    void back();
    void returnUndealtStakes();         // chips placed but never dealt go back to the balance, saved
    void drawCards();                   // the round's ten cards into AllCards
    void storeRound(int decision);      // the round as it stands, pending for the next save
    bool settledAlready(int step) const; // a resumed round paid and counted this step before
    void markSettled(int step);         // pending for the step's own save
    void resumeStoredRound(const DealtRound& round);
    void revealDealerCards();
    void highlightScoringCards(const Custom::CardList& hand, int category, const std::array<engine::Image*, 5>& slots);
    void setBetText(int line, const std::string& text);
    void setWinText(int line, const std::string& text);
    void showResultMessage(const std::string& text);
    void hideResultMessage();
    void speak(const std::string& text);
    void setBalanceText();
    engine::Element* lineChip(int line, int denomination) const;
    const std::vector<int>* chipsOn(std::string_view spot) const; // the chips a spot's line shows; nullptr when none
    void startOnLine(int line, std::string_view spot, engine::Routine (OfflineTable::*motion)(engine::Element*, int));
    std::shared_ptr<engine::Element> makeMoving(const engine::Prefab& prefab, const engine::Sprite& sprite, bool keepColour);
    // One chip flying between two places; the four chip motions differ only in these.
    struct ChipMotion {
        engine::Element* from = nullptr;
        engine::Element* to = nullptr;
        float speed = 1.0f;
        bool hideFrom = false; // the chip leaves its place on the table
        bool revealTo = false; // the chip lands and shows at its target, which settles a moment
    };
    engine::Routine MoveChip(int selectedChip, ChipMotion motion);
    engine::Element* selectorOf(int selectedChip) const;
    std::int64_t totalOfBets() const;
    bool threeTimesAllowed() const;

    std::array<engine::Text*, 4> betTexts_{};
    std::array<engine::Text*, 4> winTexts_{};
    std::array<engine::Text*, 3> resultTexts_{};
    std::array<engine::Element*, 3> resultSlots_{};
    std::array<engine::Image*, 5> playerSlots_{};
    std::array<engine::Image*, 5> dealerSlots_{};
    std::array<engine::Element*, 4> selectors_{};
    std::array<engine::Image*, 4> selectorHighlights_{};
    std::array<std::array<engine::Element*, 4>, 4> lineChips_{}; // [line][denomination]
    std::vector<std::pair<std::string, engine::Element*>> controls_; // the children of ControlButtons by name
    engine::Element* bet3Button_ = nullptr;
    engine::Element* canvas_ = nullptr;
    bool dealt_ = false; // the bets on the table were dealt: leaving no longer returns them
    int tableIndex_ = 0;
    std::optional<DealtRound> round_; // the dealt round as stored, until its settlement is saved
};

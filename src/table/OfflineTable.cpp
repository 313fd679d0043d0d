// The round controller: chips, bets, the deal, the decision and the way from one round to the next.
#include "table/OfflineTable.h"

#include "cards/ArrangeCards.h"
#include "cards/CardNotation.h"
#include "cards/RoundSettlement.h"
#include "cards/CSharpExtensions.h"
#include "cards/GameValues.h"
#include "cards/Scoring.h"
#include "cards/ScoringCards.h"
#include "table/SceneNames.h"
#include "platform/engine/Log.h"
#include "cards/Random.h"
#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "profile/GameVar.h"
#include "profile/LocalPlayer.h"
#include "fx/GeneralFX.h"
#include "profile/GameRewards.h"
#include "online/CoreWebAPI.h"
#include "online/TextToSpeech.h"
#include "profile/DailyTask1.h"
#include "profile/DailyTaskAchievement.h"

#include <algorithm>
#include <utility>

using Custom::CSharpExtensions;

namespace {

// The spot names are the keys of both bet dictionaries. "AnteBox" and "QueensUp" are also the
// names of the spot elements that OnButtonClicked compares with, so a renamed element or key stops
// taking bets.
constexpr const char* AnteKey = "AnteBox";
constexpr const char* SuperKey = "SuperBox";
constexpr const char* QueensKey = "QueensUp";
constexpr const char* PlayKey = "PlayBox";

constexpr engine::Color Lit = engine::Color::white();
constexpr engine::Color Unlit = engine::Color::clear();
constexpr engine::Color Dimmed{1, 1, 1, 0.5f};

// Plain digits with no grouping: 12500 gives "$12500". The balance text uses the shortened ToMBT
// form instead.
std::string dollars(std::int64_t amount) { return "$" + std::to_string(amount); }

// A null element gives a null component, so the caching code can pass optional scene parts
// straight through and the setters test the result once.
engine::Text* textOf(engine::Element* element) { return element ? element->GetComponent<engine::Text>() : nullptr; }
engine::Image* imageOf(engine::Element* element) { return element ? element->GetComponent<engine::Image>() : nullptr; }

} // namespace

// ---- scene start ----

void OfflineTable::Start() {
    // The page may open after an earlier table in the same process, so whatever that table left in
    // shared and member state is reset before a stored round is looked for.
    LocalPlayer::LastWin = 0;
    LocalPlayer::Lastplayerwin = 0;
    placingBet = false; // a chip still flying when the last table was left never landed
    dealing = false;
    dealt_ = false;
    tableBets.Clear();
    lasttablebets.Clear();
    round_.reset();

    // A round the game died in is played on at the table it was dealt at.
    const std::optional<DealtRound> stored = DealtRound::Load();
    // Set before the index below is read, so the chip values, the table limit and the sprites all
    // belong to the table the stored round was dealt at.
    if (stored) GameVar::joinedRoomIndex = stored->table;
    // The lobby only offers 0..37; anything else plays as the nearest table.
    const int t = std::clamp(GameVar::joinedRoomIndex, 0, Custom::GameValues::TableCount - 1);
    // The clamped index, not the lobby's, is the one storeRound writes, so a resumed round comes
    // back to the same table.
    tableIndex_ = t;
    offlineChipsValues = Custom::GameValues::getchipsValues(t);
    TABLEMAX = Custom::GameValues::MaxValue[static_cast<std::size_t>(t)];
    // The index wraps when there are fewer sprites than tables: with five sprites, table 7 takes
    // sprite 2.
    if (tableImage && !TableSprites.empty()) tableImage->sprite = TableSprites[static_cast<std::size_t>(t) % TableSprites.size()];

    // The chip labels and bindControls below work from the arrays and the control list filled
    // here, so this has to come first.
    cacheSceneElements();
    for (std::size_t k = 0; k < selectors_.size(); ++k)
        if (selectors_[k])
            if (auto* label = selectors_[k]->GetComponentInChildren<engine::Text>(true))
                label->text = CSharpExtensions::ToKMBT(offlineChipsValues[k]);
    bindControls();

    // An even table takes the first sprite and an odd one keeps what the scene gave it. The daily
    // task then overrides both; its point counts from 1, so point 3 selects sprite 2, and a point
    // outside the list is ignored.
    if (table && !TableSprites.empty()) {
        if (t % 2 == 0) table->sprite = TableSprites[0];
        const bool taskTable = DailyTaskAchievement::instance && DailyTaskAchievement::instance->tableDisplay;
        const std::int64_t point = DailyTask1::instance ? DailyTask1::instance->tablePoint : 0;
        if (taskTable && point >= 1 && static_cast<std::size_t>(point) <= TableSprites.size())
            table->sprite = TableSprites[static_cast<std::size_t>(point - 1)];
    }

    RevealButton(PhaseBetting);
    if (selectorHighlights_[0]) selectorHighlights_[0]->color = Lit;
    ShowHighlighter(0, true);
    ShowHighlighter(1, true);
    updateUI();
    updateBets();
    if (TotalWins) TotalWins->text = "$0";
    // Comes last because it overwrites the opening texts and highlighters set above and needs the
    // cached elements to show its chips.
    if (stored) resumeStoredRound(*stored);
}

// Looks up once the elements the round uses again and again. A parent the scene does not set
// leaves null entries, which the helpers skip. The children are taken by position, so their order
// in the scene is part of the contract.
void OfflineTable::cacheSceneElements() {
    for (int i = 0; i < 4; ++i) {
        betTexts_[static_cast<std::size_t>(i)] = BetTxtParent ? textOf(BetTxtParent->child(i)) : nullptr;
        winTexts_[static_cast<std::size_t>(i)] = WinTxtParent ? textOf(WinTxtParent->child(i)) : nullptr;
        engine::Element* selector = BetsRootParent ? BetsRootParent->child(i) : nullptr;
        selectors_[static_cast<std::size_t>(i)] = selector;
        selectorHighlights_[static_cast<std::size_t>(i)] = selector ? imageOf(selector->child(0)) : nullptr;
    }
    // The third slot is the one showResultMessage and hideResultMessage use.
    for (int i = 0; i < 3; ++i) {
        engine::Element* slot = ResultTxtParent ? ResultTxtParent->child(i) : nullptr;
        resultSlots_[static_cast<std::size_t>(i)] = slot;
        resultTexts_[static_cast<std::size_t>(i)] = slot ? textOf(slot->child(0)) : nullptr;
    }
    for (int i = 0; i < 5; ++i) {
        playerSlots_[static_cast<std::size_t>(i)] = PlayerCards ? imageOf(PlayerCards->child(i)) : nullptr;
        dealerSlots_[static_cast<std::size_t>(i)] = DealerCards ? imageOf(DealerCards->child(i)) : nullptr;
    }
    // The order here is the line number that lineChip takes: the Play chips come third and the
    // Queens Up chips fourth. It has to agree with the line constants, or a chip would move on
    // another spot's line.
    const std::array<engine::Element*, 4> lines{AnimatedAnteChipParent, AnimatedSuperChipParent, AnimatedPlayChipParent,
                                                AnimatedQueensChipParent};
    for (std::size_t line = 0; line < lines.size(); ++line)
        for (int k = 0; k < 4; ++k) lineChips_[line][static_cast<std::size_t>(k)] = lines[line] ? lines[line]->child(k) : nullptr;

    // "bet3" stays in the list for its click, but is also kept apart because its visibility
    // depends on the hand as well as on the phase.
    controls_.clear();
    bet3Button_ = nullptr;
    if (ControlButtons)
        for (int i = 0; i < ControlButtons->childCount(); ++i) {
            engine::Element* control = ControlButtons->child(i);
            controls_.emplace_back(control->name, control);
            if (control->name == "bet3") bet3Button_ = control;
        }

    canvas_ = nullptr;
    // The walk does not stop at the first match, so with nested canvases the outermost one above
    // this element is kept. The search by tag is used when no ancestor carries it.
    for (engine::Element* e = &element(); e; e = e->parent())
        if (e->tag == "Canvas") canvas_ = e;
    if (!canvas_) canvas_ = engine().FindWithTag("Canvas");
}

// Every listener captures its own copy of the element's name and passes it to one handler per
// group, so the names decide what a button does. Calling this twice on the same elements would add
// the listeners a second time.
void OfflineTable::bindControls() {
    for (engine::Element* selector : selectors_)
        if (auto* button = selector ? selector->GetComponent<engine::Button>() : nullptr)
            button->onClick.AddListener([this, name = selector->name] { OnChipClicked(name); });
    if (TableBetPositions)
        for (int i = 0; i < TableBetPositions->childCount(); ++i) {
            engine::Element* spot = TableBetPositions->child(i);
            if (auto* button = spot->GetComponent<engine::Button>())
                button->onClick.AddListener([this, name = spot->name] { OnButtonClicked(name); });
        }
    for (auto& [name, control] : controls_)
        if (auto* button = control->GetComponent<engine::Button>())
            button->onClick.AddListener([this, name = name] { ControlButtonClicked(name); });
}

// ---- small helpers ----

void OfflineTable::play(std::string_view clip) const {
    if (GeneralFX::instance) GeneralFX::instance->PlayClip(clip);
}

void OfflineTable::dialog(const std::string& message) const {
    if (GeneralFX::instance) GeneralFX::instance->ShowDialog(message, true, nullptr);
}

void OfflineTable::refuseForBalance() const {
    play("nocoin");
    dialog("You don't have enough balance!!!");
}

void OfflineTable::setBetText(int line, const std::string& text) {
    if (engine::Text* label = betTexts_[static_cast<std::size_t>(line)]) label->text = text;
}

void OfflineTable::setWinText(int line, const std::string& text) {
    if (engine::Text* label = winTexts_[static_cast<std::size_t>(line)]) label->text = text;
}

void OfflineTable::showResultMessage(const std::string& text) {
    if (resultTexts_[2]) resultTexts_[2]->text = text;
    if (resultSlots_[2]) resultSlots_[2]->SetActive(true);
}

void OfflineTable::hideResultMessage() {
    if (resultSlots_[2]) resultSlots_[2]->SetActive(false);
    if (ResultTxtParent) ResultTxtParent->SetActive(false);
}

// The coroutine is started on the voice component rather than on the table, and without a voice
// nothing is spoken.
void OfflineTable::speak(const std::string& text) {
    if (auto* voice = TextToSpeech::instance) voice->StartCoroutine(voice->TexttoSpeech(text));
}

void OfflineTable::setBalanceText() {
    if (PlayerBalance) PlayerBalance->text = "$" + CSharpExtensions::ToMBT(LocalPlayer::balance);
}

// Both indexes run from 0 to 3; anything else gives null rather than reading outside the array.
engine::Element* OfflineTable::lineChip(int line, int denomination) const {
    if (line < 0 || line > 3 || denomination < 0 || denomination > 3) return nullptr;
    return lineChips_[static_cast<std::size_t>(line)][static_cast<std::size_t>(denomination)];
}

// Includes the Play stake, and a spot without a record counts as 0.
std::int64_t OfflineTable::totalOfBets() const {
    return tableBets.betOf(AnteKey) + tableBets.betOf(SuperKey) + tableBets.betOf(QueensKey) + tableBets.betOf(PlayKey);
}

// Judges the first five cards, which are the player's. The hand is built from the raw data
// pointer, so AllCards must already hold them; RevealButton checks for ten cards before it asks.
bool OfflineTable::threeTimesAllowed() const {
    return Custom::RoundSettlement::PlayThreeAllowed(Custom::Hand(AllCards.data(), 5));
}

// ---- chips and bet spots ----

void OfflineTable::OnChipClicked(std::string_view btnName) {
    play("buttonclick");
    // The number chosen is an index into offlineChipsValues and into each line's chips. An unknown
    // name leaves the selection and its highlight as they were.
    if (btnName == "chipLow") selectedChip = 0;
    else if (btnName == "chipMid") selectedChip = 1;
    else if (btnName == "chipHigh") selectedChip = 2;
    else if (btnName == "chip777") selectedChip = 3;
    else return;
    for (std::size_t k = 0; k < selectorHighlights_.size(); ++k)
        if (selectorHighlights_[k]) selectorHighlights_[k]->color = static_cast<int>(k) == selectedChip ? Lit : Unlit;
}

void OfflineTable::OnButtonClicked(std::string_view btnName) {
    // The player's cards show face up during the deal: no bet may follow them.
    if (!ante || dealing) return;
    // The chip's worth depends on the table, so the selection is turned into an amount at the
    // moment of the click.
    const std::int64_t amount = offlineChipsValues[static_cast<std::size_t>(selectedChip)];
    if (btnName == AnteKey) {
        placeBet(AnteKey, amount);
        ShowHighlighter(0, true);
        ShowHighlighter(1, true);
        ShowHighlighter(3, false);
    } else if (btnName == QueensKey) {
        placeBet(QueensKey, amount);
        ShowHighlighter(3, true);
        ShowHighlighter(0, false);
        ShowHighlighter(1, false);
    }
}

// Stakes one chip on a spot. An Ante click stakes the same amount on Super too, so a chip of 25
// needs 50, and that doubled figure is what the balance and the table limit are tested against.
// Both tests come before the first record changes, so a refused click leaves no half bet.
void OfflineTable::placeBet(const std::string& name, std::int64_t betvalue) {
    // Blocks undo while the chip is on its way. The refusals below clear it themselves because
    // they start no chip; after an accepted bet it is still set when this method has started the
    // chips.
    placingBet = true;
    const std::int64_t total = totalOfBets();
    const bool onAnte = name == AnteKey;
    const std::int64_t need = onAnte ? 2 * betvalue : betvalue;
    if (!(onAnte || name == QueensKey) || LocalPlayer::balance < need) {
        refuseForBalance();
        placingBet = false;
        return;
    }
    // Reaching the limit exactly is allowed. With a limit of 1000 and 950 on the table, an Ante
    // chip of 25 brings 1000 and is accepted, while one of 50 would bring 1050 and is refused.
    if (total + need > TABLEMAX) {
        dialog("You have reached table max limit");
        placingBet = false;
        return;
    }
    addbet(name, betvalue);
    play("chips_final");
    if (onAnte) {
        setBetText(AnteLine, dollars(tableBets.betOf(AnteKey)));
        StartCoroutine(PlaceChipAtLine(lineChip(AnteLine, selectedChip), selectedChip));
        addbet(SuperKey, betvalue);
        // Each Ante click stakes both spots equally, so the Ante stake serves as the figure for
        // Super.
        setBetText(SuperLine, dollars(tableBets.betOf(AnteKey)));
        StartCoroutine(PlaceChipAtLine(lineChip(SuperLine, selectedChip), selectedChip));
    } else {
        setBetText(QueensLine, dollars(tableBets.betOf(QueensKey)));
        StartCoroutine(PlaceChipAtLine(lineChip(QueensLine, selectedChip), selectedChip));
    }
    CollectBet(need);
    GameRewards::RewardsTaskVariable.Bet += need; // the milestone total counts a placed chip twice
    updateBets();
}

// The chip list gets one entry per click, which is what undo and rebet later animate. Two clicks
// with chip 1, worth 100, give a stake of 200 and the list 1, 1. The balance is not touched here;
// placeBet collects the stake afterwards.
void OfflineTable::addbet(const std::string& name, std::int64_t betvalue) {
    if (auto* record = tableBets.get(name)) {
        record->betValue += betvalue;
        record->lineChip->push_back(selectedChip);
        return;
    }
    Custom::OfflinePokerBetStruct record;
    record.betValue = betvalue;
    record.lineChip->push_back(selectedChip);
    tableBets.insert_or_assign(name, std::move(record));
}

// Takes the whole amount or nothing: a balance of 40 and a bet of 50 leave 40 and return false.
// The text is refreshed in both cases, and rebet relies on the result to drop a stake that was not
// paid.
bool OfflineTable::CollectBet(std::int64_t bet) {
    const bool covered = LocalPlayer::balance >= bet;
    if (covered) {
        LocalPlayer::balance -= bet;
        GameRewards::RewardsTaskVariable.Bet += bet;
    }
    setBalanceText();
    return covered;
}

// Pays into the balance, despite the name; undo and the way out use it to return stakes. The Bet
// counter that CollectBet raised is left as it is.
void OfflineTable::AddBet(std::int64_t bet) {
    LocalPlayer::balance += bet;
    setBalanceText();
}

// ---- phases ----

void OfflineTable::RevealButton(int number) {
    // Shows each group of controls in its own phase, so PhaseNone hides all three groups. Controls
    // not named here, such as "Store" and "Back", keep their state.
    for (auto& [name, control] : controls_) {
        if (name == "Deal" || name == "Undo") control->SetActive(number == PhaseBetting);
        else if (name == "bet1" || name == "Fold") control->SetActive(number == PhaseDecision);
        else if (name == "Clear" || name == "Rebet") control->SetActive(number == PhaseOver);
    }
    // The bet spots take chips only while betting is open, and say so (a key for them is then
    // offered only while it would bet).
    if (TableBetPositions)
        for (const char* spot : {"AnteBox", "QueensUp"})
            if (engine::Element* e = TableBetPositions->Find(spot))
                if (auto* button = e->GetComponent<engine::Button>()) button->interactable = number == PhaseBetting;
    // Before the first deal there is no hand to judge, so "bet3" keeps what the scene gave it.
    if (bet3Button_ && AllCards.size() == 10) bet3Button_->SetActive(number == PhaseDecision && threeTimesAllowed());
}

void OfflineTable::ShowHighlighter(int index, bool canHighlight) {
    if (index < 0 || index >= static_cast<int>(tableHighlighters.size())) return;
    if (engine::Element* highlight = tableHighlighters[static_cast<std::size_t>(index)]) highlight->SetActive(canHighlight);
}

// The one entry for every control and for the back key. A name outside the list is dropped before
// the click sound. Visibility alone does not guard an action: the branches test ante, which is
// true while betting is open and turns false when the deal has ended.
void OfflineTable::ControlButtonClicked(std::string_view btnName) {
    static constexpr std::array<std::string_view, 9> handled{"Deal", "Undo", "bet1", "bet3", "Fold", "Clear", "Rebet", "Store", "Back"};
    if (std::find(handled.begin(), handled.end(), btnName) == handled.end()) return;
    play("buttonclick");

    if (btnName == "Deal") {
        if (!ante || dealing) return;
        // Queens Up alone cannot start a round; the Ante must hold at least 1.
        if (tableBets.betOf(AnteKey) >= 1) {
            GameRewards::RewardsTaskVariable.RoundCount += 1;
            // Set before the first card is drawn, so a second Deal click or a late bet returns
            // early. DealCards clears it again, whereas dealt_ stays true until the round ends and
            // keeps the stakes from being refunded on leaving.
            dealing = true;
            dealt_ = true;
            // The cards have to exist before storeRound, which writes them down, and the round is
            // stored before the animation starts, so a restart during the deal brings back the
            // same cards.
            drawCards();
            storeRound(DealtRound::Undecided); // the stakes leave the stored balance in the save below, with it
            StartCoroutine(DealCards());
            ShowHighlighter(2, true);
            ShowHighlighter(0, false);
            ShowHighlighter(1, false);
            ShowHighlighter(3, false);
        } else {
            dialog("Place bet first");
        }
        // A refused Deal counts as a hand too.
        LocalPlayer::GamePlayedOffline += 1;
        GameRewards::playerStats.TRoundNo += 1;
        GameRewards::SaveProgress();
    } else if (btnName == "Undo") {
        undo();
    } else if (btnName == "bet1") {
        if (!ante) startPlay(1);
    } else if (btnName == "bet3") {
        if (!ante) startPlay(3);
    } else if (btnName == "Fold") {
        if (!ante && !isFold) startFold();
    } else if (btnName == "Clear") {
        if (!ante) clear();
    } else if (btnName == "Rebet") {
        if (!ante) rebet();
    } else if (btnName == "Store") {
        dialog("You can collect chips from bonus, rewards, watch video, and buy from store");
    } else if (btnName == "Back") {
        back();
    }
}

// ---- the deal and the decision ----

void OfflineTable::drawCards() {
    // Fills AllCards with the round's ten cards: 0 to 4 are the player's and 5 to 9 the dealer's.
    // Everything later in the round reads them by these positions.
    AllCards.clear();
    // The process's one generator, so a seed replays every deal.
    const auto dealerFavouringDeal = [] {
        return Custom::ArrangeCards::getBiasedValue(LocalPlayer::Lastplayerwin, Custom::Random::instance());
    };
    AllCards = cardSource ? cardSource(LocalPlayer::Lastplayerwin) : dealerFavouringDeal();
    // The deal and the reveal index up to 9 without a check of their own, so a source that brings
    // another number of cards is replaced here.
    if (AllCards.size() != 10) {
        engine::Log::Error("a deal must bring ten cards; dealing from the table's own deck instead");
        AllCards = dealerFavouringDeal();
    }
}

// Ten cards at 0.1 s each and a pause of 1 s make about two seconds. The decision buttons show
// from the start, but their clicks do nothing until ante turns false at the end. ResumeRound
// awaits this same routine to replay a stored deal.
engine::Routine OfflineTable::DealCards() {
    RevealButton(PhaseDecision);
    for (int i = 0; i < 5; ++i) {
        play("dealing_card");
        StartCoroutine(DealCardsAtPoistions(AllCards[static_cast<std::size_t>(i)].faceIndex(), PlayerCards ? PlayerCards->child(i) : nullptr, 1));
        co_await engine::WaitForSeconds{0.1};
    }
    for (int i = 0; i < 5; ++i) {
        play("dealing_card");
        StartCoroutine(DealCardsAtPoistions(AllCards[static_cast<std::size_t>(5 + i)].faceIndex(), DealerCards ? DealerCards->child(i) : nullptr, 0));
        co_await engine::WaitForSeconds{0.1};
    }
    co_await engine::WaitForSeconds{1};
    // A copy of the player's five cards, in slot order, so position i in the hand is also slot i
    // on the table.
    const Custom::CardList hand(AllCards.begin(), AllCards.begin() + 5);
    highlightScoringCards(hand, Custom::Scoring::CalculatePoints(hand), playerSlots_);
    RevealButton(PhaseDecision);
    ante = false;
    dealing = false;
}

// When getCards finds nothing the slots keep their colours. Otherwise all are dimmed first and the
// scoring ones lit again, so with two scoring cards three stay at half opacity. Cards are matched
// by index and suit together, as one index can appear in several suits.
void OfflineTable::highlightScoringCards(const Custom::CardList& hand, int category, const std::array<engine::Image*, 5>& slots) {
    const Custom::CardList lit = Custom::ScoringCards::getCards(hand, category);
    if (lit.empty()) return;
    for (engine::Image* slot : slots)
        if (slot) slot->color = Dimmed;
    for (std::size_t i = 0; i < slots.size() && i < hand.size(); ++i) {
        const bool scores = std::any_of(lit.begin(), lit.end(), [&](const Custom::Model::Cards& c) {
            return c.index == hand[i].index && c.suit == hand[i].suit;
        });
        if (scores && slots[i]) slots[i]->color = Lit;
    }
}

// Starts all five flips without waiting between them. The dealer's cards follow the player's, so
// slot 2 shows card 7.
void OfflineTable::revealDealerCards() {
    for (int i = 0; i < 5; ++i)
        StartCoroutine(FlipCards(DealerCards ? DealerCards->child(i) : nullptr, AllCards[static_cast<std::size_t>(5 + i)].faceIndex()));
}

// The Play stake is the Ante times the factor: an Ante of 50 with factor 3 needs a balance of 150.
// The refusal comes before the buttons are hidden, so the player can still choose a smaller Play
// or fold.
void OfflineTable::startPlay(int factor) {
    if (isFold || AllCards.size() != 10) return; // a folded hand has been decided already
    // A Play the balance cannot cover is refused like any other bet; the decision stays open.
    if (LocalPlayer::balance < tableBets.betOf(AnteKey) * factor) {
        refuseForBalance();
        return;
    }
    RevealButton(PhaseNone);
    for (int i = 0; i < 4; ++i) ShowHighlighter(i, false);
    // The Play record is looked for right after this start, so PLacePlayChips has to enter the
    // stake before its first wait; otherwise the decision would not be stored below.
    StartCoroutine(PLacePlayChips(factor));
    // The decision and its stake are stored before the dealer's cards show: a restart plays the
    // round on with this Play, never offers the decision again.
    if (tableBets.ContainsKey(PlayKey)) {
        storeRound(factor);
        GameRewards::SaveProgress();
    }
    revealDealerCards();
    StartCoroutine(CalculateResult());
}

void OfflineTable::startFold() {
    // Set first, since startPlay and a second Fold click both test it.
    isFold = true;
    // The decision is made: no Play may follow while the fold is being shown.
    RevealButton(PhaseNone);
    LocalPlayer::FoldCount += 1;
    GameRewards::playerStats.TourPlayNo += 1;
    LocalPlayer::FoldLocalCount += 1;
    LocalPlayer::GamePlayedOfflineLocal += 1;
    // Stored after the counters and before the save, so the saved state holds the fold and its
    // counts together. A resumed fold enters at foldFunction and therefore does not count again.
    storeRound(DealtRound::Folded);
    GameRewards::SaveProgress();
    revealDealerCards();
    StartCoroutine(foldFunction());
}

// Shows the lost spots one after another, then hands over to the common settlement.
engine::Routine OfflineTable::foldFunction() {
    co_await engine::WaitForSeconds{1};
    co_await SHowLoseAntePlay();
    co_await SHowLoseSuperBonus();
    if (tableBets.ContainsKey(QueensKey)) co_await SHowLoseQueensUp();
    lasttablebets.Clear();
    // The copy must come before the stakes are set to 0 below, or rebet would have nothing to
    // repeat. It is a deep copy because records can share one chip list.
    lasttablebets = CSharpExtensions::DeepCopyDic(tableBets);
    // Ante and Super are lost, so their records stay on the table with a stake of 0. The Queens Up
    // record is not zeroed here.
    if (auto* anteRecord = tableBets.get(AnteKey)) anteRecord->betValue = 0;
    if (auto* superRecord = tableBets.get(SuperKey)) superRecord->betValue = 0;
    setBetText(AnteLine, "$0");
    setBetText(SuperLine, "$0");
    setBetText(QueensLine, "$0");
    RevealButton(PhaseNone);
    StartCoroutine(CalculateResult());
}

// ---- undo, clear, rebet, leaving ----

void OfflineTable::undo() {
    // Returns the stakes of all three spots at once, not just the last chip: 50 on Ante, 50 on
    // Super and 25 on Queens Up give 125 back.
    const bool anyBet = tableBets.ContainsKey(SuperKey) || tableBets.ContainsKey(QueensKey) || tableBets.ContainsKey(AnteKey);
    if (placingBet && anyBet) {
        if (GeneralFX::instance) GeneralFX::instance->ShowToast("You can't undo while placing bet", 2, CanvasTransform());
        return;
    }
    if (!ante || dealing) return;
    RevealButton(PhaseNone);
    bool found = false;
    const std::array<std::pair<const char*, int>, 3> spots{{{AnteKey, AnteLine}, {SuperKey, SuperLine}, {QueensKey, QueensLine}}};
    for (const auto& [key, line] : spots) {
        const auto* record = tableBets.get(key);
        if (!record) continue;
        found = true;
        AddBet(record->betValue);
        // Runs over a copy of the chip list, so the loop stays valid even if a started routine
        // changes the original.
        for (int k : std::vector<int>(*record->lineChip)) StartCoroutine(ChipTowardsBottom(lineChip(line, k), k));
    }
    if (!found) dialog("No bets on the table to undo");
    setBetText(AnteLine, "$0");
    setBetText(SuperLine, "$0");
    setBetText(QueensLine, "$0");
    ante = true;
    // The records are read by pointer in the loop above, so the dictionary is emptied after the
    // refunds, and before updateBets shows the new total.
    tableBets.Clear();
    RevealButton(PhaseBetting);
    updateBets();
}

void OfflineTable::clear() {
    hideResultMessage();
    if (TotalWins) TotalWins->text = "$0";
    if (TotalBets) TotalBets->text = "$0";
    RevealButton(PhaseNone);
    // Drops the records without a refund: this is reached after the round, when the stakes have
    // been settled.
    tableBets.Clear();
    StartCoroutine(ClearTable());
}

engine::Routine OfflineTable::ClearTable() {
    // Betting opens once the sweep is over: the sweep ends by emptying the bets, and a chip
    // placed during it would be taken from the balance and then wiped.
    co_await ClearChipsAndCards();
    ante = true;
    isFold = false;
    RevealButton(PhaseBetting);
}

void OfflineTable::rebet() {
    // Repeats the Ante, Super and Queens Up stakes of the last round. The Play is left out of the
    // sum because it belongs to the new hand's decision: stakes of 50, 50 and 25 need 125,
    // whatever was played on them.
    const auto* anteRecord = lasttablebets.get(AnteKey);
    if (!anteRecord) return; // no round to repeat
    const std::int64_t need = anteRecord->betValue + lasttablebets.betOf(QueensKey) + lasttablebets.betOf(SuperKey);
    if (LocalPlayer::balance < need) {
        refuseForBalance();
        return;
    }
    hideResultMessage();
    if (TotalWins) TotalWins->text = "Total Wins : $0";
    RevealButton(PhaseNone);
    StartCoroutine(RebetFuntion());
    play("chips_final");
    isFold = false;
}

engine::Routine OfflineTable::RebetFuntion() {
    if (TotalWins) TotalWins->text = "$0";
    // Awaited before the bets are restored, because the sweep ends by emptying the dictionary and
    // would wipe them.
    co_await ClearChipsAndCards();
    tableBets = CSharpExtensions::DeepCopyDic(lasttablebets);
    // The stakes now live on the table, so the saved set is emptied; it is filled again when a
    // round ends or is folded.
    lasttablebets.Clear();
    tableBets.Remove(PlayKey);
    // A stake the balance no longer covers is not restored, so it can never be paid out.
    for (const char* key : {AnteKey, SuperKey, QueensKey})
        if (const auto* record = tableBets.get(key); record && !CollectBet(record->betValue)) tableBets.Remove(key);
    updateBets();
    // The Ante's chip list drives both lines, since Ante and Super are staked with the same chips.
    if (const auto* anteRecord = tableBets.get(AnteKey))
        for (int k : std::vector<int>(*anteRecord->lineChip)) {
            StartCoroutine(PlaceChipAtLine(lineChip(AnteLine, k), k));
            StartCoroutine(PlaceChipAtLine(lineChip(SuperLine, k), k));
        }
    // Gives the chips half a second to travel before the labels show the stakes.
    co_await engine::WaitForSeconds{0.5};
    setBetText(AnteLine, dollars(tableBets.betOf(AnteKey)));
    setBetText(SuperLine, dollars(tableBets.betOf(AnteKey)));
    RevealButton(PhaseBetting);
    if (const auto* queensRecord = tableBets.get(QueensKey)) {
        for (int k : std::vector<int>(*queensRecord->lineChip)) StartCoroutine(PlaceChipAtLine(lineChip(QueensLine, k), k));
        co_await engine::WaitForSeconds{0.5};
        setBetText(QueensLine, dollars(tableBets.betOf(QueensKey)));
    }
    // Turned true last: Deal, Undo and the bet spots may already be visible, but they ignore
    // clicks until the Queens Up chips have had their time too.
    ante = true;
}

void OfflineTable::back() {
    if (auto* web = CoreWebAPI::instance) web->StartCoroutine(web->UpdateUserSeesion());
    // Leaving goes through the dialog's answer, so without GeneralFX the scene stays.
    if (!GeneralFX::instance) return;
    GeneralFX::instance->ShowDialog(
        "Are you sure you want to exit?", true,
        [this] {
            // Before the deal this refunds the stakes. After it, the call does nothing and the
            // block below forgets the stored round, so that the next Start does not resume a round
            // the player gave up.
            returnUndealtStakes();
            if (round_) { // leaving gives the dealt round up with its stakes
                round_.reset();
                DealtRound::Forget();
                GameRewards::SaveProgress();
            }
            engine::Engine::instance().LoadSceneAsync(SceneNames::Home);
        },
        [] {});
}

void OfflineTable::Update() {
    if (engine().input().backPressed()) ControlButtonClicked("Back");
}

// Unlike leaving through the dialog, quitting keeps a dealt round stored, and the next Start plays
// it on.
void OfflineTable::OnApplicationQuit() { returnUndealtStakes(); }

// The bets are cleared before the refund, so a second call, as when the game quits after the
// player has left, finds 0 and pays nothing. Play needs no place in the sum, as it is staked after
// the deal.
void OfflineTable::returnUndealtStakes() {
    if (dealt_) return; // a dealt round is settled or abandoned with its stakes
    const std::int64_t stakes = tableBets.betOf(AnteKey) + tableBets.betOf(SuperKey) + tableBets.betOf(QueensKey);
    tableBets.Clear();
    ante = false; // nothing more goes on the table on the way out
    if (stakes < 1) return;
    AddBet(stakes);
    LocalPlayer::SaveLocalPlayer();
}

// ---- the end of a round ----

void OfflineTable::gameends() {
    // After a fold the Ante and Super stakes are already 0 and foldFunction has saved the real
    // ones; copying here would replace them with zeros. The flag is therefore read before it is
    // reset below.
    if (!isFold) {
        lasttablebets.Clear();
        lasttablebets = CSharpExtensions::DeepCopyDic(tableBets);
    }
    isFold = false;
    tableBets.Clear();
    dealt_ = false;
    if (round_) { // a settlement that could not run: the round is not played on again
        round_.reset();
        DealtRound::Forget();
        GameRewards::SaveProgress();
    }
    // Offers Clear and Rebet. The highlighters lit below only show the spots: ante is still false,
    // so no bet is taken until one of the two has finished.
    RevealButton(PhaseOver);
    ShowHighlighter(0, true);
    ShowHighlighter(1, true);
    ShowHighlighter(2, false);
    ShowHighlighter(3, false);
    StartCoroutine(CheckForRewardComplete());
    updateUI();
}

engine::Routine OfflineTable::CheckForRewardComplete() {
    // The check runs as soon as the routine does; the wait for a frame comes after it.
    if (GameRewards::instance) GameRewards::instance->CheckforRewardStatus();
    co_await engine::NextFrame{};
}

// ---- the stored round ----

void OfflineTable::storeRound(int decision) {
    // Builds a complete snapshot: table, stakes in the order they were placed, chips by value and
    // cards as text. It is called at the deal and again at each decision, and the new one replaces
    // round_ as a whole.
    DealtRound round;
    round.table = tableIndex_;
    for (const auto& [spot, record] : tableBets) round.bets.push_back({spot, record.betValue, *record.lineChip});
    round.cards = Custom::CardNotation::Format(Custom::Hand(AllCards.data(), AllCards.size()));
    round.decision = decision;
    round.Store();
    round_ = std::move(round);
}

// Each step is a bit in settled. With steps 1 and 4 done the value is 5, so asking for 4 gives
// true and for 2 gives false. Without a stored round the answer is false.
bool OfflineTable::settledAlready(int step) const { return round_ && (round_->settled & step) != 0; }

void OfflineTable::markSettled(int step) {
    if (!round_) return;
    // Adding the bit with OR keeps the earlier steps and makes marking a step twice harmless. The
    // round is stored again right away, so the mark goes with it.
    round_->settled |= step;
    round_->Store();
}

// Rebuilds the table from the snapshot. The stakes go straight into the records without
// CollectBet, because they left the balance when they were first placed; collecting them here
// would charge the player twice.
void OfflineTable::resumeStoredRound(const DealtRound& round) {
    engine::Log::Info("playing on the round the game stopped in");
    round_ = round;
    for (const DealtRoundBet& bet : round.bets) {
        Custom::OfflinePokerBetStruct record;
        record.betValue = bet.stake;
        *record.lineChip = bet.chips;
        tableBets.insert_or_assign(bet.spot, std::move(record));
    }
    if (auto* play = tableBets.get(PlayKey))
        if (const auto* anteRecord = tableBets.get(AnteKey)) play->lineChip = anteRecord->lineChip; // as PLacePlayChips shares them
    // Reads back the text storeRound formatted, in the same order, so the player's five cards come
    // first again.
    AllCards = Custom::CardNotation::Parse(round.cards, "round").cards;
    const std::array<std::pair<const char*, int>, 4> spots{{{AnteKey, AnteLine}, {SuperKey, SuperLine}, {QueensKey, QueensLine}, {PlayKey, PlayLine}}};
    for (const auto& [key, line] : spots) {
        const auto* record = tableBets.get(key);
        if (!record) continue;
        setBetText(line, dollars(record->betValue));
        for (int k : *record->lineChip)
            if (engine::Element* chip = lineChip(line, k)) chip->SetActive(true);
    }
    updateBets();
    // The same state a Deal click sets up: no bets during the replay and no refund of the stakes
    // on leaving. Both are set before the routine starts, since DealCards clears dealing when it
    // ends.
    dealing = true;
    dealt_ = true;
    ShowHighlighter(0, false);
    ShowHighlighter(1, false);
    ShowHighlighter(2, true);
    StartCoroutine(ResumeRound(round.decision));
}

// Replays the deal, then continues from the stored decision. It does not go through startPlay or
// startFold, which would take the Play stake or raise the fold counters again.
engine::Routine OfflineTable::ResumeRound(int decision) {
    co_await DealCards();
    if (decision == DealtRound::Undecided) co_return; // the decision is the player's, as it was
    RevealButton(PhaseNone);
    for (int i = 0; i < 4; ++i) ShowHighlighter(i, false);
    revealDealerCards();
    if (decision == DealtRound::Folded) {
        // Set before foldFunction runs, so that gameends does not overwrite the stakes it saves
        // for rebet.
        isFold = true;
        StartCoroutine(foldFunction());
    } else {
        StartCoroutine(CalculateResult()); // the Play is staked and paid for already
    }
}

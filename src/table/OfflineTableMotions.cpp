// The visual layer of the table: the player summary, the bet total, and every motion of cards
// and chips, all driven by one movement routine.
#include "table/OfflineTable.h"

#include "cards/CSharpExtensions.h"
#include "cards/CardNotation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "profile/LocalPlayer.h"
#include "online/SocialPicture.h"

#include <algorithm>

namespace {

// Shows the table's state: it fills the player summary and flies temporary cards and chips between
// fixed scene elements. A flight creates a copy on the animation layer, moves it with
// MoveAnimation and destroys it, while the real slot or line chip is switched on or off around the
// trip. Several flights are started without being awaited, so timed pauses set their rhythm.
// PLacePlayChips and ClearChipsAndCards also change the bets, and PLacePlayChips takes its stake
// from the balance first.
constexpr const char* AnteKey = "AnteBox";
constexpr int CardBack = 52;

engine::Vec3 positionOf(const engine::Element* element) { return element ? element->position() : engine::Vec3{}; }

} // namespace

// ---- HUD ----

void OfflineTable::updateUI() {
    setBalanceText();
    if (Playerlevel) Playerlevel->text = "Level: " + std::to_string(LocalPlayer::level.get());
    if (PlayerName) PlayerName->text = LocalPlayer::name;
    // Progress is on a scale of 100, so 45 fills 0.45 of the bar; the cap keeps a value above 100
    // from overfilling it.
    if (PlayerLevelProgress) PlayerLevelProgress->fillAmount = std::min(LocalPlayer::levelProgress.get() / 100.0f, 1.0f);
    StartCoroutine(LoadProfilePicture());
}

void OfflineTable::updateBets() {
    if (TotalBets) TotalBets->text = "$" + std::to_string(totalOfBets());
}

engine::Routine OfflineTable::LoadProfilePicture() {
    if (!PlayerImage) co_return;
    // A built-in avatar chosen after the login wins over the social picture.
    if (LocalPlayer::isLoggedIn && LocalPlayer::AvatarIndex == -2) {
        co_await SocialPicture::Load(LocalPlayer::facebookID, *PlayerImage);
        co_return;
    }
    SocialPicture::ShowAvatar(*PlayerImage, AvtarSprite, LocalPlayer::AvatarIndex);
}

engine::Element* OfflineTable::CanvasTransform() { return canvas_ ? canvas_ : engine().FindWithTag("Canvas"); }

// Despite its name, chipValue is a denomination index here, not an amount: MoveChip passes
// selectedChip. 0 to 2 pick their own picture, and any other value, negative ones included, gets
// the fourth.
engine::Sprite OfflineTable::ChipSprite(std::int64_t chipValue) const {
    if (chipValue >= 0 && chipValue <= 2) return tableChipsTypes[static_cast<std::size_t>(chipValue)];
    return tableChipsTypes[3];
}

// ---- motions ----

engine::Routine OfflineTable::MoveAnimation(std::shared_ptr<engine::Element> chip, engine::Vec3 from, engine::Vec3 to, float speedFactor) {
    // Without a chip the motion ends at once, so a caller still updates the real slot or line chip
    // when no template is wired.
    if (!chip) co_return;
    float progress = 0;
    // Converts to the 180-unit surface: 960 apart becomes 90, so at speed 1 progress grows by 400
    // / 90, about 4.4 per second, and the trip takes about 0.23 seconds.
    const float distance = engine::Vec3::Distance(from, to) * MotionScale;
    chip->SetPosition(from);
    // Being within one unit counts as arrived. If from and to are already that close the loop
    // never runs, so the division by distance below never sees zero.
    while (engine::Vec3::Distance(chip->position(), to) > 1.0f) {
        chip->SetPosition(engine::Vec3::Lerp(from, to, progress));
        progress += speedFactor * engine().deltaTime() * (MotionSpeed / distance);
        co_await engine::WaitForSeconds{0.01};
    }
}

// Returns null when the template or the layer is missing, which the motions accept. With
// keepColour the template's own tint stays; otherwise the copy is reset to white.
std::shared_ptr<engine::Element> OfflineTable::makeMoving(const engine::Prefab& prefab, const engine::Sprite& sprite, bool keepColour) {
    if (!prefab || !chipsAnimationLayer) return nullptr;
    auto moving = engine().Instantiate(prefab, chipsAnimationLayer);
    if (!moving) return nullptr;
    if (auto* image = moving->GetComponent<engine::Image>()) {
        image->sprite = sprite;
        if (!keepColour) image->color = engine::Color::white();
    }
    return moving;
}

namespace {

// An index outside the list falls back to the last picture, which is the card back, and an empty
// list gives no picture.
engine::Sprite cardPicture(const std::vector<engine::Sprite>& cards, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= cards.size()) return cards.empty() ? nullptr : cards.back();
    return cards[static_cast<std::size_t>(index)];
}

// A card slot shows the face of index 0..51 or the back; the face's caption lets the console
// name the card, the back's says nothing, so a face-down card stays unknown.
void showCard(engine::Image& slot, const std::vector<engine::Sprite>& cards, int index) {
    slot.sprite = cardPicture(cards, index);
    // Ranks run from 2 to 14 within each suit of 13: index 0 is rank 2 of suit 0, and index 51
    // gives 51 % 13 + 2 = 14 and suit 3.
    slot.caption = index >= 0 && index < CardBack ? Custom::CardNotation::Format(Custom::Model::Cards(index % 13 + 2, "", index / 13))
                                                  : std::string();
}

} // namespace

// Here cardposition is the card's face index, not a place on the table; type 0 lands the card face
// down. The slot gets its picture and is activated after the flight, so the card isn't seen there
// early.
engine::Routine OfflineTable::DealCardsAtPoistions(int cardposition, engine::Element* target, int type) {
    if (!target) co_return;
    auto card = makeMoving(movingCardTemplate, cardPicture(TableCards, CardBack), false);
    co_await MoveAnimation(card, CardImage ? CardImage->element().position() : engine::Vec3{}, target->position(), DealSpeed);
    if (auto* image = target->GetComponent<engine::Image>()) {
        image->color = engine::Color::white();
        showCard(*image, TableCards, type != 0 ? cardposition : CardBack);
    }
    target->SetActive(true);
    if (card) engine().Destroy(card);
}

// The reverse of dealing: the slot is hidden before the copy leaves, so the card isn't seen in two
// places.
engine::Routine OfflineTable::ClearCardsAtPoistions(int, engine::Element* target, int) {
    if (!target) co_return;
    target->SetActive(false);
    auto card = makeMoving(movingCardTemplate, cardPicture(TableCards, CardBack), true);
    co_await MoveAnimation(card, target->position(), positionOf(stackImage), ClearCardSpeed);
    if (card) engine().Destroy(card);
}

engine::Routine OfflineTable::FlipCards(engine::Element* child, int cardIndex) {
    co_await engine::NextFrame{};
    if (auto* image = child ? child->GetComponent<engine::Image>() : nullptr) showCard(*image, TableCards, cardIndex);
}

// Starts the ten cards 0.2 seconds apart without awaiting them, so the last may still be flying
// when the labels and bets are emptied. The bets go last; code that needs them must read them
// before this finishes.
engine::Routine OfflineTable::ClearChipsAndCards() {
    if (TotalWins) TotalWins->text = "$0";
    for (int i = 0; i < 5; ++i) {
        play("dealing_card");
        StartCoroutine(ClearCardsAtPoistions(0, PlayerCards ? PlayerCards->child(i) : nullptr, 0));
        co_await engine::WaitForSeconds{0.2};
    }
    for (int i = 0; i < 5; ++i) {
        play("dealing_card");
        StartCoroutine(ClearCardsAtPoistions(0, DealerCards ? DealerCards->child(i) : nullptr, 0));
        co_await engine::WaitForSeconds{0.2};
    }
    for (engine::Text* label : betTexts_)
        if (label) label->text.clear();
    for (engine::Text* label : winTexts_)
        if (label) label->text.clear();
    tableBets.Clear();
}

engine::Routine OfflineTable::MoveChip(int selectedChip, ChipMotion motion) {
    if (motion.hideFrom && motion.from) motion.from->SetActive(false);
    auto chip = makeMoving(movingChipTemplate, ChipSprite(selectedChip), false);
    // The timed removal limits how long a chip can stay on screen if its motion is slow; a normal
    // arrival removes it at the end of this routine.
    if (chip) engine().Destroy(chip, MovingChipLifetime);
    co_await MoveAnimation(chip, positionOf(motion.from), positionOf(motion.to), motion.speed);
    // The real chip is shown before the flying copy is removed, so the spot doesn't blink empty.
    if (motion.revealTo) {
        if (motion.to) motion.to->SetActive(true);
        co_await engine::WaitForSeconds{0.1};
    }
    if (chip) engine().Destroy(chip);
}

engine::Element* OfflineTable::selectorOf(int selectedChip) const {
    return selectedChip >= 0 && selectedChip < 4 ? selectors_[static_cast<std::size_t>(selectedChip)] : nullptr;
}

// The flag covers the flight and the short landing pause. It is static, so it is shared by all
// tables and by chips that fly at the same time.
engine::Routine OfflineTable::PlaceChipAtLine(engine::Element* target, int selectedChip) {
    placingBet = true;
    co_await MoveChip(selectedChip, {.from = selectorOf(selectedChip), .to = target, .speed = PlaceChipSpeed, .revealTo = true});
    placingBet = false;
}

engine::Routine OfflineTable::ChipTowardsBottom(engine::Element* start, int selectedChip) {
    if (!start) co_return;
    co_await MoveChip(selectedChip, {.from = start, .to = selectorOf(selectedChip), .speed = ChipBottomSpeed, .hideFrom = true});
}

// Neither hides nor reveals anything: the chip lying on the line stays visible while the dealer's
// chip flies to it.
engine::Routine OfflineTable::ChipfromStack(engine::Element* start, int selectedChip) {
    if (!start) co_return;
    co_await MoveChip(selectedChip, {.from = stackImage, .to = start, .speed = ChipFromStackSpeed});
}

engine::Routine OfflineTable::ChipTowardsStack(engine::Element* start, int selectedChip) {
    if (!start) co_return;
    co_await MoveChip(selectedChip, {.from = start, .to = stackImage, .speed = ChipToStackSpeed, .hideFrom = true});
}

// Builds the Play from the Ante record: an Ante of 50 with factor 3 stakes 150 but shows the same
// chips as the Ante. Without an Ante nothing is placed or charged.
engine::Routine OfflineTable::PLacePlayChips(int factor) {
    const auto* anteRecord = tableBets.get(AnteKey);
    if (!anteRecord) co_return;
    Custom::OfflinePokerBetStruct playRecord;
    playRecord.name = anteRecord->name;
    playRecord.lineChip = anteRecord->lineChip; // the Play shows and counts the Ante's chips
    playRecord.lineText = anteRecord->lineText;
    playRecord.betValue = anteRecord->betValue * factor;
    const std::int64_t amount = playRecord.betValue;
    // Only a Play the balance paid for is recorded, so only a paid stake is ever paid out.
    if (!CollectBet(amount)) {
        engine::Log::Error("a Play bet the balance does not cover was not placed");
        co_return;
    }
    tableBets.insert_or_assign("PlayBox", std::move(playRecord));
    updateBets();
    // A copy of the list, so starting the flights doesn't depend on the bet record staying
    // unchanged.
    const std::vector<int> chips = *tableBets.get("PlayBox")->lineChip;
    for (int k : chips) StartCoroutine(PlaceChipAtLine(lineChip(PlayLine, k), k));
    setBetText(PlayLine, "$" + std::to_string(amount));
    co_await engine::WaitForSeconds{0.5};
}

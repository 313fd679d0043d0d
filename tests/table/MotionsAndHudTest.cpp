// The motions of cards and chips, the bet total and the table sweep.
#include "TableFixture.h"

#include "art/SpriteNames.h"

namespace tabletest {
namespace {

class Motions : public TableFixture {
protected:
    std::shared_ptr<engine::Element> movingChip() {
        return eng->Instantiate(table->movingChipTemplate, table->chipsAnimationLayer);
    }
    // Moving cards and moving chips share this layer, so the count covers both.
    int flying() const { return table->chipsAnimationLayer->childCount(); }
};

// No tick runs here: with no distance to cover, the routine must finish inside StartCoroutine
// itself.
TEST_F(Motions, AMotionFromItsTargetEndsAtOnceWithoutMoving) {
    openTable(0, 1000);
    auto chip = movingChip();
    const engine::Vec3 at{400, 300, 0};
    table->StartCoroutine(table->MoveAnimation(chip, at, at, 1));
    EXPECT_EQ(chip->position(), at);
    EXPECT_EQ(table->routineCount(), 0u);
}

// 90 units / 400 * 1 is 0.225 s, so the chip is still on its way after 0.2 s and has landed after
// 0.3 s.
TEST_F(Motions, AMotionEndsOnItsTargetAfterDistanceOverFourHundredTimesItsFactor) {
    openTable(0, 1000);
    auto chip = movingChip();
    const engine::Vec3 from{100, 100, 0}, to{1060, 100, 0}; // half the surface: 90 units of a 180-wide screen
    auto handle = table->StartCoroutine(table->MoveAnimation(chip, from, to, 1));
    wait(0.2);
    EXPECT_TRUE(handle.isRunning());
    EXPECT_GT(chip->position().x, from.x);
    EXPECT_LT(chip->position().x, to.x);
    wait(0.1);
    EXPECT_TRUE(handle.isDone());
    EXPECT_EQ(chip->position(), to);
}

// The last argument picks the side, 0 for the back and 1 for the face. The slot stays hidden while
// a separate moving card flies to it. Faces run from 0 to 51 by suit, so 12 is the last card of
// the first suit and 52, one past the faces, is the back.
TEST_F(Motions, ACardDealtFaceDownShowsTheBackAndFaceUpShowsItsFace) {
    openTable(0, 1000);
    engine::Element* slot0 = table->PlayerCards->child(0);
    engine::Element* slot1 = table->PlayerCards->child(1);
    table->StartCoroutine(table->DealCardsAtPoistions(12, slot0, 0));
    table->StartCoroutine(table->DealCardsAtPoistions(12, slot1, 1));
    EXPECT_FALSE(slot0->activeSelf());
    EXPECT_EQ(flying(), 2);
    wait(1);
    EXPECT_TRUE(slot0->activeSelf());
    EXPECT_EQ(slot0->GetComponent<engine::Image>()->sprite->name, art::CardFace(52));
    EXPECT_EQ(slot1->GetComponent<engine::Image>()->sprite->name, art::CardFace(12)); // the Ace of suit 0
    EXPECT_EQ(flying(), 0) << "moving cards are removed on arrival";
}

// Index 7 has no picture of its own and falls back to the one at index 3.
TEST_F(Motions, ChipPicturesGoByDenominationWithAnythingElseTheFourth) {
    openTable(5, 1000);
    EXPECT_EQ(table->ChipSprite(0)->name, art::Chip(5, 0));
    EXPECT_EQ(table->ChipSprite(2)->name, art::Chip(5, 2));
    EXPECT_EQ(table->ChipSprite(7)->name, art::Chip(5, 3));
}

// An ante of 100 shows as 200 because the Super Bonus takes the same stake. Three times the ante
// then adds 300.
TEST_F(Motions, TheBetTotalCountsTheSuperBonusAndThePlay) {
    openTable(3, 100000, 10); // chips 100, 500, 1000, 2000
    press("AnteBox");
    EXPECT_EQ(totalBets(), "$200");
    force("9h 9s 4d 4c 2h", "Ad Kd 8s 6h 3c");
    betAndDeal({});
    press("bet3");
    EXPECT_EQ(totalBets(), "$500");
    EXPECT_EQ(table->tableBets.betOf("PlayBox"), 300);
}

// Starts the routine directly instead of pressing bet3. The bet, its label and the balance are
// checked before any wait, so all three must change before the chip starts to fly; only the
// landing needs time.
TEST_F(Motions, ThePlayOfThreeTimesAnAnteOfFiveHundredIsFifteenHundredOnThePlayLine) {
    openTable(3, 100000, 10);
    press("chipMid"); // 500
    force("Kh Js 9d 5c 2h", "Ad Kd 8s 6h 3c");
    betAndDeal({"AnteBox"});
    table->StartCoroutine(table->PLacePlayChips(3));
    EXPECT_EQ(table->tableBets.betOf("PlayBox"), 1500);
    EXPECT_EQ(betLabel(2), "$1500");
    EXPECT_EQ(table->tableBets.get("PlayBox")->lineChip, table->tableBets.get("AnteBox")->lineChip) << "the Play shows the Ante's chips";
    EXPECT_EQ(balance(), 100000 - 1000 - 1500);
    wait(0.5);
    EXPECT_TRUE(eng->FindByName("AnimatedPlayChipParent1") != nullptr) << "its chip landed on the Play line";
}

TEST_F(Motions, ThePlacedChipLandsOnItsLineAndEveryMovingChipIsGoneAfterTheRound) {
    openTable(0, 1000);
    press("chipHigh");
    press("AnteBox");
    // The flag holds from the press until the chip lands, which is why it is read once before the
    // wait and once after it.
    EXPECT_TRUE(OfflineTable::placingBet);
    wait(0.3);
    EXPECT_FALSE(OfflineTable::placingBet);
    // Child 2 is the third chip, the chipHigh chosen above. One press on AnteBox puts it on both
    // the Ante and the Super Bonus line.
    EXPECT_TRUE(table->AnimatedAnteChipParent->child(2)->activeSelf());
    EXPECT_TRUE(table->AnimatedSuperChipParent->child(2)->activeSelf());
    force("Ah 9h 7h 4h 2s", "Kd Qs 9c 5c 3d");
    betAndDeal({});
    decideAndSettle("bet3");
    wait(2.1);
    EXPECT_EQ(flying(), 0);
    EXPECT_FALSE(table->AnimatedAnteChipParent->child(2)->activeSelf()) << "paid chips went back to the selectors";
}

TEST_F(Motions, ClearingSweepsTheCardsAndEmptiesEveryLabelAndBet) {
    openTable(0, 1000);
    force("Ah 9h 7h 4h 2s", "Kd Qs 9c 5c 3d");
    betAndDeal({"AnteBox"});
    decideAndSettle("bet1");
    // The win returns 2 * (10 + 10) = 40, and the flush adds 25 on the Super Bonus.
    ASSERT_EQ(totalWins(), "$65");
    table->tableBets["QueensUp"].betValue = 10; // whatever is left is cleared as well
    auto sweep = table->StartCoroutine(table->ClearChipsAndCards());
    // The label is reset as the sweep starts, before the cards are gone.
    EXPECT_EQ(totalWins(), "$0");
    wait(1.9);
    // Ten cards at 0.2 s make 2 s, so the sweep still runs at 1.9 s and is over at 2.1 s.
    EXPECT_TRUE(sweep.isRunning()) << "ten cards, 0.2 s apart";
    wait(0.2);
    EXPECT_TRUE(sweep.isDone());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(betLabel(i), "") << i;
        EXPECT_EQ(winLabel(i), "") << i;
    }
    EXPECT_TRUE(table->tableBets.empty());
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(table->PlayerCards->child(i)->activeSelf());
        EXPECT_FALSE(table->DealerCards->child(i)->activeSelf());
    }
    // Ten sounds from the deal and ten from the sweep.
    EXPECT_EQ(played("dealing_card"), 10 + 10);
}

// The values are stored before openTable so that the table starts with them. A progress of 250 is
// far more than a full bar, which tests the upper limit of the fill.
TEST_F(Motions, TheSummaryShowsTheRecord) {
    store->SetInt("_avatarindex", 2);
    store->SetString("_levelProgres", "250");
    store->SetString("_name", "Ada");
    openTable(0, 2500000, 7);
    table->updateUI();
    EXPECT_EQ(text(table->PlayerBalance), "$2.5M");
    EXPECT_EQ(text(table->Playerlevel), "Level: 7");
    EXPECT_EQ(text(table->PlayerName), "Ada");
    EXPECT_EQ(table->PlayerLevelProgress->fillAmount, 1.0f) << "a full bar at most";
    EXPECT_EQ(table->PlayerImage->sprite->name, art::Avatar(2));
    // An index without an avatar must clear the picture shown before, and the transparent colour
    // keeps an empty image from being drawn as a plain box.
    LocalPlayer::AvatarIndex = -1;
    table->updateUI();
    EXPECT_EQ(table->PlayerImage->sprite, nullptr);
    EXPECT_EQ(table->PlayerImage->color, engine::Color::clear());
}

} // namespace
} // namespace tabletest

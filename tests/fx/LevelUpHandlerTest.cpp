/*
 * Takes the player through a level-up twice, once by way of added progress and once by calling the
 * handler directly. The first test follows the whole path, from AppendProgress through the redraw
 * callback and the reward check to the dialog and its answer. The second removes the engine
 * beforehand, so the payment is all that is left to see.
 */
#include "shell/ShellFixture.h"

#include "cards/Random.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "fx/LevelUpHandler.h"
#include "support/RecordingServices.h"

namespace {

using LevelUpHandlerTest = ShellFixture;

TEST_F(LevelUpHandlerTest, TheFirstLevelUpPays5500RedrawsChecksRewardsAndCongratulates) {
    Custom::Random::Reset();
    LocalPlayer::balance = 1000;
    LocalPlayer::level = 1;
    // At 99.9 the 4 added below is enough to move level 1 to level 2.
    LocalPlayer::levelProgress = 99.9f;
    int redraws = 0, rewardChecks = 0;
    eng->CreateElement("Rewards")->AddComponent<testsupport::RecordingRewards>().checks = &rewardChecks;

    LocalPlayer::AppendProgress(4, LevelUpHandler::For([&] { ++redraws; }));
    eng->Tick();

    EXPECT_EQ(LocalPlayer::level, 2);
    EXPECT_EQ(LocalPlayer::balance, 6500);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(rewardChecks, 1);
    EXPECT_TRUE(LocalPlayer::Dailyunlocktask);
    engine::Element* dialog = find("Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->child(0)->GetComponent<engine::Text>()->text,
              "Congratulations!\nNew Level unlocked.\n +5500 Bonus Chips");
    EXPECT_EQ(dialog->GetComponent<engine::Image>()->sprite, fx->EmptyDialogSprite);
    EXPECT_TRUE(dialog->child(3)->activeSelf()); // one answer
    press("yes");
    // The answer just closes the dialog: the 5500 was already paid, so the balance stays at 6500.
    EXPECT_EQ(find("Dialog"), nullptr);
    EXPECT_EQ(LocalPlayer::balance, 6500);
}

TEST_F(LevelUpHandlerTest, ALevelUpOutsideAnyScenePaysWithoutADialog) {
    eng.reset();
    LocalPlayer::level = 2;
    LocalPlayer::balance = 0;
    LevelUpHandler::OnLevelUp(nullptr);
    EXPECT_EQ(LocalPlayer::balance, 5500);
}

} // namespace

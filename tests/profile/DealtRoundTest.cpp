// The stored round is read only when the table could play it on: anything a damaged or edited
// file could hold that no deal makes is refused whole.
#include "profile/DealtRound.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Builds the stored text of a round. The defaults are ten different cards, no decision and table
// 1, so a test spells out only what it wants to differ. The bets are pasted in as raw JSON, which
// lets a case pass malformed ones.
std::string round(const std::string& bets, const std::string& cards = "Qh Qs 9d 7c 2h Ad Kc 8s 6h 3c", int decision = 0, int table = 1) {
    return R"({"table":)" + std::to_string(table) + R"(,"bets":[)" + bets + R"(],"cards":")" + cards + R"(","decision":)" +
           std::to_string(decision) + R"(,"settled":0})";
}

const std::string Ante = R"({"spot":"AnteBox","stake":10,"chips":[0]})";
const std::string Super = R"({"spot":"SuperBox","stake":10,"chips":[0]})";

TEST(DealtRoundTest, OnlyARoundTheTableCouldHaveDealtIsRead) {
    // The Play stake has to be the Ante times the decision: 10 * 3 = 30. A fold, checked below, is
    // a decision that comes without a Play bet.
    const auto played = DealtRound::Read(round(Ante + "," + Super + R"(,{"spot":"PlayBox","stake":30,"chips":[0]})", "Qh Qs 9d 7c 2h Ad Kc 8s 6h 3c", 3));
    ASSERT_TRUE(played);
    EXPECT_EQ(played->bets.size(), 3u);
    EXPECT_EQ(played->decision, 3);
    EXPECT_TRUE(DealtRound::Read(round(Ante + "," + Super, "Qh Qs 9d 7c 2h Ad Kc 8s 6h 3c", DealtRound::Folded)));

    // Each row departs from a readable round in the way its label says. The repeated card replaces
    // the tenth, so the count stays right and only the duplicate can be the reason. The wrong
    // multiple has decision 3 with a stake of 20 where 30 is due. Play and decision are tested in
    // both directions, each without the other.
    for (const auto& [what, text] : std::vector<std::pair<std::string, std::string>>{
             {"not JSON", "{\"table\":"},
             {"nine cards", round(Ante, "Qh Qs 9d 7c 2h Ad Kc 8s 6h")},
             {"a card twice", round(Ante, "Qh Qs 9d 7c 2h Ad Kc 8s 6h Qh")},
             {"no Ante", round(Super)},
             {"a stake of 0", round(R"({"spot":"AnteBox","stake":0,"chips":[0]})")},
             {"a stake over the table's", round(R"({"spot":"AnteBox","stake":999999999,"chips":[0]})")},
             {"no chips", round(R"({"spot":"AnteBox","stake":10,"chips":[]})")},
             {"a chip of no denomination", round(R"({"spot":"AnteBox","stake":10,"chips":[4]})")},
             {"a spot of no name", round(Ante + R"(,{"spot":"Side","stake":10,"chips":[0]})")},
             {"two Antes", round(Ante + "," + Ante)},
             {"a Play without the decision", round(Ante + R"(,{"spot":"PlayBox","stake":10,"chips":[0]})")},
             {"a decision without its Play", round(Ante, "Qh Qs 9d 7c 2h Ad Kc 8s 6h 3c", 1)},
             {"a Play not the Ante's multiple", round(Ante + R"(,{"spot":"PlayBox","stake":20,"chips":[0]})", "Qh Qs 9d 7c 2h Ad Kc 8s 6h 3c", 3)},
             {"a decision of 2", round(Ante, "Qh Qs 9d 7c 2h Ad Kc 8s 6h 3c", 2)},
             {"no such table", round(Ante, "Qh Qs 9d 7c 2h Ad Kc 8s 6h 3c", 0, 38)},
         }) {
        EXPECT_FALSE(DealtRound::Read(text)) << what;
    }
}

} // namespace

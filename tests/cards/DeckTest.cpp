// The card record and the fresh deck every deal starts from.
#include "cards/ArrangeCards.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Custom;

// The place in the deck is suit * 13 + index - 2, so the King of suit 1 sits at 13 + 11 = 24. An
// Ace has index 14 and closes its suit, but its picture is numbered 1.
TEST(Deck, holdsEachCardAtItsFaceIndexWithItsPictureName) {
    struct Case {
        int position;
        int index;
        int suit;
        const char* image;
    };
    const CardList deck = ArrangeCards::initCards();
    ASSERT_EQ(deck.size(), 52u);
    for (const Case& c : {Case{0, 2, 0, "s2"}, Case{9, 11, 0, "s11"}, Case{12, 14, 0, "s1"}, Case{24, 13, 1, "h13"},
                          Case{34, 10, 2, "d10"}, Case{51, 14, 3, "c1"}}) {
        SCOPED_TRACE(c.position);
        const auto& card = deck[static_cast<std::size_t>(c.position)];
        EXPECT_EQ(card.index, c.index);
        EXPECT_EQ(card.suit, c.suit);
        EXPECT_EQ(card.image, c.image);
    }
    std::set<std::string> names;
    for (std::size_t p = 0; p < deck.size(); ++p) {
        EXPECT_EQ(deck[p].faceIndex(), static_cast<int>(p));
        names.insert(deck[p].image.str());
    }
    EXPECT_EQ(names.size(), 52u) << "every picture name is different";
}

// If calls shared one deck, the swap would leave "c1" in front of the second.
TEST(Deck, isNewOnEveryCallSoShufflingOneLeavesTheNextUntouched) {
    CardList first = ArrangeCards::initCards();
    std::swap(first[0], first[51]);
    EXPECT_EQ(ArrangeCards::initCards()[0].image, "s2");
}

// Seven characters still fit in the record; a longer name must throw, because cutting it short
// would name a wrong picture.
TEST(Deck, refusesAPictureNameTooLongToKeepInline) {
    EXPECT_THROW(Model::Cards(2, "much-too-long", 0), std::length_error);
    EXPECT_EQ(Model::Cards(2, "1234567", 0).image, "1234567");
}

#pragma once
// Where the table's parts sit on the 1920 x 1080 surface, in canvas-local units (0, 0 is the
// centre, y up). The dealer's row is at the top, the player's row in the middle, the bet spots
// below it and the chip selectors along the bottom; buttons bottom-right, summary top-left.
#include "platform/engine/Size.h"
#include "platform/engine/Vec3.h"

#include <array>

class GameSceneLayout {
public:
    static constexpr engine::Size Screen{1920, 1080};
    static constexpr engine::Size Felt{1760, 940};
    static constexpr engine::Vec3 FeltAt{0, -35, 0};

    static constexpr engine::Size Card{124, 174};
    static constexpr float CardGap = 142;                 // between the centres of two card slots
    static constexpr engine::Vec3 DealerRow{0, 360, 0};
    static constexpr engine::Vec3 PlayerRow{0, 75, 0};
    static constexpr engine::Vec3 DealerHandName{0, 250, 0};
    static constexpr engine::Vec3 ResultMessage{0, 200, 0};
    static constexpr engine::Vec3 PlayerHandName{0, -38, 0};
    static constexpr engine::Vec3 RulesAt{-545, 185, 0};         // left of the player's row
    static constexpr engine::Vec3 SuperBonusPaysAt{-560, -20, 0};
    static constexpr engine::Vec3 QueensUpPaysAt{565, 5, 0};    // right of the player's row
    static constexpr engine::Vec3 Deck{540, 335, 0};
    static constexpr engine::Size DeckSize{124, 174};
    static constexpr engine::Vec3 Stack{-530, 318, 0};
    static constexpr engine::Size StackSize{190, 130};

    // Bet spots in the order of the amount labels: 0 Ante, 1 Super Bonus, 2 Play, 3 Queens Up.
    static constexpr std::array<engine::Vec3, 4> Spots{{{-160, -240, 0}, {160, -240, 0}, {480, -240, 0}, {-480, -240, 0}}};
    static constexpr engine::Size Spot{146, 146};
    static constexpr engine::Size Highlight{178, 178};
    static constexpr float BetLabelBelow = -92;           // bet amount, under its spot
    static constexpr float WinLabelAbove = 90;            // amount won, over its spot
    static constexpr float SpotTitleBelow = -47;          // the spot's name, under the chips lying on it
    static constexpr engine::Size LineChip{62, 62};

    static constexpr engine::Vec3 Selectors{0, -452, 0};
    static constexpr float SelectorGap = 180;
    static constexpr engine::Size Selector{104, 104};

    static constexpr engine::Size ControlButton{200, 96};
    static constexpr engine::Vec3 LeftButton{600, -450, 0};
    static constexpr engine::Vec3 RightButton{820, -450, 0};
    static constexpr engine::Vec3 UpperButton{710, -335, 0};
    static constexpr engine::Size TopButton{170, 80};
    static constexpr engine::Vec3 StatsButton{520, 485, 0};
    static constexpr engine::Vec3 StoreButton{700, 485, 0};
    static constexpr engine::Vec3 BackButton{870, 485, 0};

    static constexpr engine::Vec3 Hud{-715, 450, 0};
    static constexpr engine::Size HudSize{470, 160};
    static constexpr engine::Vec3 Totals{-770, -290, 0};
    static constexpr engine::Size TotalsSize{330, 190};
};

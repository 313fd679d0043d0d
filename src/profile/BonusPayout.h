#pragma once
// What a timed bonus stores when it pays: the chips, its time stamp and its milestone counter,
// saved together in one flush. A restart after the pay-out then finds the new balance and the
// bonus taken; a restart before it finds neither, so a bonus is never paid twice.
#include <cstdint>

class BonusPayout {
public:
    static void CountSlotRoll();                     // a roll started: the milestones' BonusCount + 1
    static void PaySlotBonus(std::int64_t amount);   // balance, lastBounsTime and "_lastBouns", saved
    static void PaySpinWheel(std::int64_t amount);   // balance and SpinWheelTime, saved
    static void PayMysteryGift(std::int64_t amount); // balance, mysterycount + 1, MystryTime and the next wait, saved

private:
    static void save(); // the reward data and the player record, in one flush
};

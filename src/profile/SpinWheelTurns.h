#pragma once
// The spin wheel's motion as a plain sequence of steps: four phases that slow down (1 x 30,
// 2 x 15, 3 x 10 and 6 x 5 degrees per turn), with the turn counts and waits of each phase.
// The wheel component plays each step; a test can walk the whole spin without an engine.
// Rounding is to the nearest whole number, halves to the even one. The segment a spin pays is
// drawn first, one in twelve each, and the fast first phase turns as many more segments as it
// takes to stop there.
#include <optional>
#include <string>

class SpinWheelTurns {
public:
    static constexpr int MinTurns = 15, MaxTurnsExclusive = 25; // the first phases' turn count is drawn from 15..24
    static constexpr int Segments = 12;
    static constexpr int SegmentDegrees = 30;

    struct Step {
        int phase = 1;             // 1..4
        const char* clip = "";     // "spinwheelfast", "spinwheelmid" or "spinwheelslow"
        int angle = 0;             // degrees to turn the wheel by
        double wait = 0;           // seconds to wait after turning
    };

    static constexpr double SegmentChance = 1.0 / Segments; // every segment comes up as often

    // `extraTurns` more 30-degree turns in the first phase, to stop on a drawn segment.
    explicit SpinWheelTurns(int randomVal, int extraTurns = 0);

    static int TurnsOf(int randomVal);  // 30-degree turns of a whole spin without extra turns
    // The extra first-phase turns that stop a wheel standing at `startAngle` on `segment`
    // (0..11) after a spin of `randomVal`.
    static int ExtraTurnsToLand(double startAngle, int randomVal, int segment);

    std::optional<Step> Next();     // the next step; nothing once the spin is over
    int RandomVal() const { return randomVal_; }
    double TimeInterval() const { return timeInterval_; }

    static int RoundHalfEven(int value, int numerator, int denominator); // round(value x numerator / denominator), exactly
    static int NormalisedDegrees(double angle);            // rounded into 0..359
    // The segment under the pointer for a wheel turned by `angle` degrees: the rounded angle,
    // one more segment's turn when it is off a multiple of 30, then its thirtieth modulo 12.
    static int SegmentOfAngle(double angle);

private:
    int phase_ = 1, turn_ = 0, step_ = 1;
    int randomVal_;
    int extraTurns_ = 0;
    int stepsPerTurn_ = 1, stepAngle_ = 30;
    double timeInterval_ = 0.001;
    bool over_ = false;
};

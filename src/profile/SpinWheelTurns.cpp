/*
 * Walks a wheel spin one step at a time through four phases, keeping phase, turn, step and wait
 * between calls. Walking also shrinks the stored turn count, so an object serves one spin. To land
 * on a chosen segment, a second walk is run to its end to count the turns, and the shortfall
 * becomes extra turns of the first phase.
 */
#include "profile/SpinWheelTurns.h"

#include <cmath>

SpinWheelTurns::SpinWheelTurns(int randomVal, int extraTurns) : randomVal_(randomVal), extraTurns_(extraTurns < 0 ? 0 : extraTurns) {}

int SpinWheelTurns::TurnsOf(int randomVal) {
    SpinWheelTurns turns(randomVal);
    int degrees = 0;
    while (auto step = turns.Next()) degrees += step->angle;
    // A begun turn adds up to 30 degrees in each phase, so nothing is lost here: 15 gives 15 + 15
    // + 11 + 1 = 42 turns.
    return degrees / SegmentDegrees;
}

int SpinWheelTurns::ExtraTurnsToLand(double startAngle, int randomVal, int segment) {
    const int landed = SegmentOfAngle(startAngle + static_cast<double>(TurnsOf(randomVal)) * SegmentDegrees);
    // From angle 0 with 15, the 42 turns land on segment 6; segment 2 then gives -4, and adding 12
    // makes it 8 extra turns.
    return ((segment - landed) % Segments + Segments) % Segments;
}

int SpinWheelTurns::RoundHalfEven(int value, int numerator, int denominator) {
    // The exact product, so 15 x 0.3 is a true half and goes to 4.
    const long long scaled = static_cast<long long>(value) * numerator;
    long long whole = scaled / denominator, rest = scaled % denominator;
    // Division cuts towards zero, so a negative product is brought to its floor first; the
    // denominator must be positive.
    if (rest < 0) { rest += denominator; whole -= 1; }
    if (2 * rest > denominator || (2 * rest == denominator && whole % 2 != 0)) whole += 1;
    return static_cast<int>(whole);
}

std::optional<SpinWheelTurns::Step> SpinWheelTurns::Next() {
    // The bounds of both loops are read again at every test, because the steps change them.
    while (!over_) {
        if (step_ > stepsPerTurn_) {
            step_ = 1;
            ++turn_;
        }
        const int turnsOfPhase = phase_ == 1 ? randomVal_ + extraTurns_ : randomVal_;
        if (step_ == 1 && turn_ >= turnsOfPhase) { // a turn once begun always ends
            turn_ = 0;
            step_ = 1;
            if (++phase_ > 4) over_ = true;
            continue;
        }
        const int i = turn_;
        Step out;
        out.phase = phase_;
        out.clip = phase_ == 1 ? "spinwheelfast" : phase_ == 4 ? "spinwheelslow" : "spinwheelmid";
        if (phase_ == 4) {
            stepsPerTurn_ = 6;
            stepAngle_ = 5;
            // Runs at each step: 9 becomes 4, 2, 1, then 0, so the phase ends after one turn.
            randomVal_ = RoundHalfEven(randomVal_, 4, 10);
        } else if (phase_ == 3) {
            stepsPerTurn_ = 3;
            stepAngle_ = 10;
        } else if (phase_ == 2) {
            stepsPerTurn_ = 2;
            stepAngle_ = 15;
        }
        out.angle = stepAngle_;
        if (i > RoundHalfEven(randomVal_, 3, 10) && phase_ <= 2) timeInterval_ = 0.02;
        if (i > RoundHalfEven(randomVal_, 5, 10)) {
            // Shrinks at each step past the half, so a phase entered with 15 ends after 11 turns.
            if (phase_ == 3) randomVal_ = RoundHalfEven(randomVal_, 9, 10);
            else if (phase_ == 2) timeInterval_ = 0.1;
            else if (phase_ == 1) timeInterval_ = 0.05;
        }
        if (phase_ == 3 && i > RoundHalfEven(randomVal_, 85, 100)) timeInterval_ = 0.2;
        out.wait = timeInterval_;
        ++step_;
        return out;
    }
    return std::nullopt;
}

int SpinWheelTurns::NormalisedDegrees(double angle) {
    const double wrapped = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
    return static_cast<int>(std::nearbyint(wrapped)); // may give 360, which reads as segment 0
}

int SpinWheelTurns::SegmentOfAngle(double angle) {
    int degrees = NormalisedDegrees(angle);
    // 45 is off a multiple, becomes 75 and reads as segment 2.
    if (degrees % SegmentDegrees != 0) degrees = NormalisedDegrees(angle + SegmentDegrees);
    return degrees / SegmentDegrees % Segments;
}

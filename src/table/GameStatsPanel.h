#pragma once
// The statistics panel inside the table: hands played, wins, pushes, folds, losses and the
// Queens Up bets, with a reset behind a question.
#include "platform/engine/Component.h"

namespace engine {
class Element;
class Text;
} // namespace engine

class GameStatsPanel : public engine::Component {
public:
    // Scene data
    engine::Text* HandsPlayed = nullptr;
    engine::Text* Playerwins = nullptr;
    engine::Text* Playerpush = nullptr;
    engine::Text* Playerfold = nullptr;
    engine::Text* Playerlose = nullptr;
    engine::Text* QueensUpPlayed = nullptr;
    engine::Text* QueensUpWon = nullptr;
    engine::Element* StatsPanel = nullptr; // the panel shown and hidden

    void Start() override { DisplayStatistics(); }

    void Display();           // show the panel with fresh numbers
    void Hide();
    void DisplayStatistics(); // the counters as plain decimal numbers
    void ResetStatistics();   // asks "Are you sure you want to RESET STATS?"; "yes" clears them

private:
    void setAll(const char* text);
};

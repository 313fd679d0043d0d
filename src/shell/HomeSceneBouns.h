#pragma once
// The slot-bonus panel of the home screen: a slot machine whose reel of amounts scrolls away and
// stops on the win line, paying the amount there. One roll per opening; the home screen offers
// it again `bounsHoursOffset` hours later.
#include "platform/engine/Picture.h"
#include "platform/engine/Routine.h"
#include "shell/HomeScenePanel.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Element;
class Image;
class Text;
} // namespace engine

class HomeSceneBouns : public HomeScenePanel {
public:
    static constexpr int StripEntries = 100;       // copies of the entry template on the reel
    static constexpr int WinEntry = 2;              // the reel's child on the win line
    static constexpr float StripSpeed = 1400;       // units per second
    static constexpr float StripStopHeight = 4100;  // the reel scrolls until its scene height reaches this
    static constexpr double FrameSeconds = 0.1;     // between two pictures of the machine
    static constexpr float ToastSeconds = 2.5f;
    static constexpr double CloseAfterSeconds = 3;  // real time after the pay-out

    // Scene data
    engine::Element* contentPage = nullptr;         // the reel; its child 0 is the entry template (a text)
    engine::Image* SlotImage = nullptr;
    std::vector<engine::Sprite> frames;             // the machine's animation
    engine::Text* BalanceText = nullptr;
    engine::Element* ToastPanel = nullptr;          // where the win is announced (clear of the win line); none: the home screen's
    float entryHeight = 100;                        // the reel's spacing; entries more than this off the win line are hidden
    float landingSeconds = 0.35f;                   // the reel's last entry's glide onto the win line

    bool canRoll = false;                           // a roll may start

    void Display() override;                        // opens and fills the panel (not while a roll runs)
    void Hide() override;
    void OnUIButtonClick(std::string_view btnName); // "bouns" rolls, "back" closes
    engine::Routine BounsPlayProcess();             // the roll

    bool rolling() const { return rolling_; }
    std::int64_t lastAmount() const { return lastAmount_; }

private:
    void fillStrip();
    void placeEntries();
    void showWindowOnly();                          // hides the entries outside the reel window
    static std::int64_t amountOf(const engine::Text& entry);

    bool rolling_ = false;
    std::int64_t lastAmount_ = 0;
};

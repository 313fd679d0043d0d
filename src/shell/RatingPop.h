#pragma once
// The controls of the rate-the-app pop-up: lighting the chosen symbols, rating (the store page),
// later, and never asking again.
#include "platform/engine/Component.h"
#include "platform/engine/Picture.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}

class RatingPop : public engine::Component {
public:
    static constexpr float RemoveAfterYesSeconds = 3;

    // Scene data
    std::vector<engine::Image*> emojiObject;       // the rating symbols, in order
    std::vector<engine::Sprite> emojiSpriteset;    // lit picture of each symbol
    std::vector<engine::Sprite> emojiSpriteoff;    // unlit picture of each symbol
    std::string storePageAddress;              // none: the rate control is hidden
    engine::Element* rateButton = nullptr;

    void Start() override;

    void onEmojiClick(int EmojiIndex);             // that symbol and those before it light up
    void onYesClick();                             // hides now, removed 3 s later; opens the store page
    void onNoClick();
    void onDontAskAgain();                         // the home screen never asks again
};

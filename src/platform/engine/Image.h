#pragma once
// A picture (or a plain coloured rectangle without one) filling its element's rectangle.
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Picture.h"

#include <string>

namespace engine {

enum class FillOrigin { Left, Right };

class Image : public Component {
public:
    Image() { SkipFrameUpdates(); }
    explicit Image(Sprite picture, Color tint = Color::white()) : sprite(std::move(picture)), color(tint) { SkipFrameUpdates(); }

    Sprite sprite;                       // nullptr: a plain rectangle of `color`
    Color color = Color::white();        // tint and alpha
    float fillAmount = 1;                // 0..1, the part shown, filled horizontally
    FillOrigin fillOrigin = FillOrigin::Left;
    bool preserveAspect = false;         // letterbox the picture instead of stretching it
    bool raycastTarget = true;           // takes presses (hides what lies below)
    bool fillsWindow = false;            // a backdrop or a shade: drawn over the whole window, beyond the canvas
    // What the picture tells the player, in words, for the text front end ("6s" for a card face
    // up); empty for a picture that only decorates or hides what it shows (a card's back).
    std::string caption;
};

} // namespace engine

#pragma once
// A text label drawn inside its element's rectangle.
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

#include <string>

namespace engine {

// Where the text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
public:
    Text() { SkipFrameUpdates(); }
    explicit Text(std::string content) : text(std::move(content)) { SkipFrameUpdates(); }

    std::string text;
    int fontSize = 32;                           // canvas units
    Color color{0.196f, 0.196f, 0.196f, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;                            // wrap at the rectangle's width, else overflow
    bool bold = false;
    int shrinkToFit = 0;                         // > 0: one line, drawn smaller (down to this size) when too wide
};

} // namespace engine

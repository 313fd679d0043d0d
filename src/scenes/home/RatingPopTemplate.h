#pragma once
// The rate-the-app pop-up: five stars ("star0".."star4"), "rate", "later" and "neverask".
#include "platform/engine/Element.h"

#include <memory>

class RatingPopTemplate {
public:
    static constexpr int Stars = 5;
    static std::shared_ptr<engine::Element> Make(); // a fresh copy, as GeneralFX's template
};

#pragma once
// Lets the close control of the no-internet pop-up remove it before its time runs out.
#include "platform/engine/Component.h"

class NointernetDismiss : public engine::Component {
public:
    void onDismiss(); // removes the pop-up that carries this at once
};

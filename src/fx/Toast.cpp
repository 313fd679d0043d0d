/*
 * Drives a toast through two flags that Update reads: fadingIn raises the alpha and ends by
 * starting hold, which waits and sets fadingOut, and fadingOut lowers the alpha and ends by
 * destroying the element. The working colours live in the members and applyColors copies them to
 * the image and the text, so Start has to capture them before a fade begins.
 */
#include "fx/Toast.h"

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace {

engine::Text* textOf(engine::Element& toast) {
    engine::Element* first = toast.child(0);
    return first ? first->GetComponent<engine::Text>() : nullptr;
}

} // namespace

void Toast::Start() {
    if (auto* background = element().GetComponent<engine::Image>()) curToastColor = background->color;
    if (auto* text = textOf(element())) curTextColor = text->color;
}

void Toast::applyColors() {
    if (auto* background = element().GetComponent<engine::Image>()) background->color = curToastColor;
    if (auto* text = textOf(element())) text->color = curTextColor;
}

void Toast::Update() {
    const float step = engine().deltaTime();
    auto slideDown = [&] {
        const engine::Vec3 at = element().localPosition;
        element().localPosition = {at.x, at.y - 100 * step, 0};
    };
    if (fadingIn) {
        // From alpha 0, a rate of 4 per second completes the fade in 0.25 s, in which the slide of
        // 100 units per second covers about 25 units.
        curToastColor.a += 4 * step;
        slideDown();
        // The background's alpha alone decides when a fade ends; the text only follows along.
        if (curToastColor.a >= 1) {
            fadingIn = false;
            StartCoroutine(hold());
        }
        curTextColor.a += 4 * step;
        applyColors();
    }
    if (fadingOut) {
        curToastColor.a -= 4 * step;
        slideDown();
        curTextColor.a -= 4 * step;
        applyColors();
        if (curToastColor.a <= 0) {
            fadingOut = false;
            engine().Destroy(element());
        }
    }
}

engine::Routine Toast::hold() {
    co_await engine::WaitForSeconds{duration};
    fadingOut = true;
}

void Toast::startToast() { fadingIn = true; }

void Toast::waitFunc() {
    fadingIn = false;
    StartCoroutine(hold());
}

void Toast::clicked() {
    fadingIn = false;
    fadingOut = true;
}

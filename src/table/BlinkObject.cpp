/*
 * Each timer tick inverts the element's current state, so blinking works from either starting
 * state.
 */
#include "table/BlinkObject.h"

#include "platform/engine/Element.h"

void BlinkObject::Start() { InvokeRepeating([this] { blink(); }, blinkrate, repeatrate); }

void BlinkObject::blink() { element().SetActive(!element().activeSelf()); }

void BlinkObject::cancleinvoke() { CancelInvoke(); }

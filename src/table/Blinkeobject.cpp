/*
 * Inverts the element's active state on a repeating timer whose two delays are compile-time
 * constants.
 */
#include "table/Blinkeobject.h"

#include "platform/engine/Element.h"

void Blinkeobject::Start() { InvokeRepeating([this] { blink(); }, FirstBlink, Repeat); }

void Blinkeobject::blink() { element().SetActive(!element().activeSelf()); }

void Blinkeobject::cancleinvoke() { CancelInvoke(); }

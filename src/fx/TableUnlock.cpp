/*
 * Destroys the element that carries this component, without delay, on dismissal.
 */
#include "fx/TableUnlock.h"

#include "platform/engine/Engine.h"

void TableUnlock::onDismiss() { engine().Destroy(element()); }

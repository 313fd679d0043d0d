/*
 * Destroys the element that carries this component, without delay, on dismissal.
 */
#include "fx/NointernetDismiss.h"

#include "platform/engine/Engine.h"

void NointernetDismiss::onDismiss() { engine().Destroy(element()); }

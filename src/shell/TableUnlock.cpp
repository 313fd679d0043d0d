/*
 * Dismisses the pop-up by destroying its element instead of hiding it.
 */
#include "shell/TableUnlock.h"

#include "platform/engine/Engine.h"

void TableUnlock::onDismiss() { engine().Destroy(element()); }

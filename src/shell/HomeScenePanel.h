#pragma once
// The panel contract lives with the dialogs, so the online panels share it; the shell's panels
// keep including it from here.
#include "fx/HomeScenePanel.h"

/*
 * Empties every seam so that no installed callback outlives a reset; a new seam needs its line
 * here.
 */
#include "shell/ServiceSeams.h"

void ServiceSeams::Reset() {
    CheckAndSetDailyTask = nullptr;
    saveDailyTask = nullptr;
    GetRewardData = nullptr;
    SaveRewardData = nullptr;
    CheckforRewardStatus = nullptr;
    InitFacebookSDK = nullptr;
    RigsterUser = nullptr;
    UpdateUserSeesion = nullptr;
    isSocketConnected = nullptr;
}

/*
 * Unhooks all four callbacks, so they must be installed again before use.
 */
#include "table/TableSeams.h"

void TableSeams::Reset() {
    UpdateDailyTaskValues = nullptr;
    tablePoint = nullptr;
    TexttoSpeech = nullptr;
    LoadSocialPicture = nullptr;
}

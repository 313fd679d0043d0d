/*
 * Passes a text to the engine's info log while IsLogActive is set.
 */
#include "profile/GameVar.h"

#include "platform/engine/Log.h"

void GameVar::LogString(std::string_view log) {
    if (IsLogActive) engine::Log::Info(log);
}


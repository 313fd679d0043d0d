#include "online/CoreWebAPI.h"

void CoreWebAPI::Awake() { instance = this; }

void CoreWebAPI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The requests arrive with the web client; until then there is nothing to send.
engine::Routine CoreWebAPI::RigsterUser() { co_return; }
engine::Routine CoreWebAPI::UpdateUserSeesion() { co_return; }

void CoreWebAPI::Reset() { instance = nullptr; }

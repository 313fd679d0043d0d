#pragma once
// The player record as the web service sees it: the session body built from it, and the record
// restored from the service's copy.
#include "wire/RegisterUserPayload.h"
#include "wire/UserSession.h"

class PlayerWireForm {
public:
    PlayerWireForm() = delete;

    // The whole record as the session body: integers in decimal, flags "True"/"False".
    static UserSession Session();
    // Writes the service's copy into the record, whole: every value is read first, and one that
    // does not read leaves the record exactly as it was and answers false.
    static bool Restore(const RegisterUserPayload& payload);
};

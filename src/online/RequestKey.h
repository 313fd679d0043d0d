#pragma once
// The key a gift's send or collection carries, so the service acts on a repeated request once.
#include <string>

class RequestKey {
public:
    static std::string New(); // 32 random hex digits
};

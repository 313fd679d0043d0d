#pragma once
// An account as the wire shows it: whole to its owner, public (no e-mail) to everyone else.
#include "wire/DashboardPayload.h"
#include "wire/RegisterUserPayload.h"
#include "server/storage/AccountRow.h"

#include <string>

namespace server {

class PlayerRecords {
public:
    static RegisterUserPayload Owned(const AccountRow& account, const std::string& secret);
    static DashboardPayload Public(const AccountRow& account);
};

} // namespace server

/*
 * Holds an account as Accounts::Load read it. It is a snapshot: later updates, such as
 * Accounts::ChangeCash, do not alter it.
 */
#pragma once

#include "server/Energy.h"
#include "server/Money.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Tesselle::GameServer {

// One row of the accounts table.
struct AccountRecord {
    std::int64_t id = 0;
    std::string deviceId;
    std::string inviteCode;
    std::string name;
    std::string avatar;
    int level = 0;
    Cents cash = 0;
    EnergyState energy;
    std::int64_t spAddDay = 0;
    int spAddCount = 0;
    int slotMilestone = 0;
    int slotWins = 0;
    std::int64_t lastPassAt = 0;
    std::optional<int> pocketLevel;
    std::int64_t firstLoginTime = 0;
    std::optional<std::int64_t> invitedBy;
    // Hex SHA-256 of the code given to Bind; no value while nothing is bound.
    std::optional<std::string> bindAccount;
    std::string bindNick;
    bool removed = false;
};

} // namespace Tesselle::GameServer

#pragma once

#include "protocol/PlayerRecords.h"
#include "server/AccountRecord.h"
#include "server/Connection.h"
#include "server/ServerConfig.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Tesselle::GameServer {

// Account rows and the one way a balance changes. Every function runs inside the caller's
// transaction.
class Accounts {
public:
    static constexpr std::int64_t SecondsPerDay = 86400;

    static AccountRecord Load(Connection& connection, std::int64_t id);
    // The live account of a login token (stored only as its SHA-256), if any.
    static std::optional<std::int64_t> FindByToken(Connection& connection, const std::string& token);
    static std::optional<std::int64_t> FindByDevice(Connection& connection, const std::string& deviceId);

    // Adds `delta` cents (negative to take) and writes the ledger line. The caller has checked
    // the balance; the database refuses a negative one all the same (DatabaseError).
    static Cents ChangeCash(Connection& connection, std::int64_t accountId, Cents delta, std::int64_t now,
                            const std::string& kind, const std::string& detail);
    // The sum of today's (UTC) ledger amounts of one kind.
    static Cents SumToday(Connection& connection, std::int64_t accountId, const std::string& kind,
                          std::int64_t now);
    static int CountToday(Connection& connection, std::int64_t accountId, const std::string& kind,
                          std::int64_t now);

    static void SaveEnergy(Connection& connection, std::int64_t accountId, EnergyState energy);

    // A player is new for the first `withdraw.new_user_days` days after the first login.
    static bool IsNewUser(const AccountRecord& account, const ServerConfig& config, std::int64_t now);
    static Protocol::UserInfo ToUserInfo(const AccountRecord& account, const ServerConfig& config,
                                         std::int64_t now);
};

} // namespace Tesselle::GameServer

#pragma once

#include "server/Connection.h"

namespace Tesselle::GameServer {

// The tables of the server's database. Money columns hold whole cents; times are seconds since
// 1970 (UTC); days are those seconds divided by 86400.
class Schema {
public:
    // Creates what is missing; refuses a database written by a newer server.
    static void Create(Connection& connection);
};

} // namespace Tesselle::GameServer

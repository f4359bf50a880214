#pragma once

#include "server/Connection.h"

namespace Tesselle::GameServer {

// The tables of the server's store, as a list of migration steps both stores run. Money
// columns hold whole cents; times are seconds since 1970 (UTC); days are those seconds divided
// by 86400. The table schema_version holds the number of steps a database has taken.
class Schema {
public:
    // The steps this server knows.
    static const int Latest;

    // Takes the database from its version to `target` (in the caller's transaction); refuses a
    // database written by a newer server (DatabaseError).
    static void Migrate(Connection& connection, int target = Latest);
    // The steps `connection`'s database has taken (0: none).
    static int VersionOf(Connection& connection);
};

} // namespace Tesselle::GameServer

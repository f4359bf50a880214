/*
 * Chooses the store from the location string: a PostgreSQL address opens a server connection, and
 * any other text is taken as a SQLite location.
 */
#include "server/Connection.h"

#include "server/PostgresConnection.h"
#include "server/SqliteConnection.h"

namespace Tesselle::GameServer {

bool Connection::IsPostgres(const std::string& location) {
    // Comparing with 0 accepts the scheme only at the very start; the match is case-sensitive.
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Connection> Connection::Open(const std::string& location) {
    if (IsPostgres(location)) {
        return std::make_unique<PostgresConnection>(location);
    }
    return std::make_unique<SqliteConnection>(location);
}

} // namespace Tesselle::GameServer

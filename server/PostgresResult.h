#pragma once

struct pg_conn;
struct pg_result;

namespace Tesselle::GameServer {

// The checks every PostgreSQL call's result goes through.
class PostgresResult {
public:
    // Returns `result` when it holds rows or a completed command; otherwise frees it and throws
    // RetryableConflict for a serialisation failure or a deadlock, DatabaseError for the rest.
    static pg_result* Check(pg_conn* connection, pg_result* result, const char* what);
};

} // namespace Tesselle::GameServer

#include "server/PostgresResult.h"

#include "server/RetryableConflict.h"

#include <libpq-fe.h>

#include <cstring>
#include <string>

namespace Tesselle::GameServer {

pg_result* PostgresResult::Check(pg_conn* connection, pg_result* result, const char* what) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        return result;
    }
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = std::string("PostgreSQL: ") + (result ? PQresultErrorMessage(result) : "");
    if (!result) {
        message += PQerrorMessage(connection);
    }
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    message += std::string(" (in ") + what + ")";
    PQclear(result);
    // 40001: serialization_failure, 40P01: deadlock_detected.
    if (state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0)) {
        throw RetryableConflict(message);
    }
    throw DatabaseError(message);
}

} // namespace Tesselle::GameServer

/*
 * Turns the result of a libpq call into either a usable result or an exception, with the SQLSTATE
 * choosing the exception's type.
 */
#include "server/PostgresResult.h"

#include "server/RetryableConflict.h"

#include <libpq-fe.h>

#include <string>

namespace Tesselle::GameServer {

pg_result* PostgresResult::Check(pg_conn* connection, pg_result* result, const char* what) {
    // A null result (libpq could not even allocate one) counts as a fatal error; its text then
    // comes from the connection.
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        return result;
    }
    // Copied: the field lives in the result, which is cleared before the throw.
    const char* field = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string state = field ? field : "";
    std::string message = std::string("PostgreSQL: ") + (result ? PQresultErrorMessage(result) : "");
    if (!result) {
        message += PQerrorMessage(connection);
    }
    // libpq ends its messages with a newline, which would split the text from the suffix added
    // below.
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    message += std::string(" (in ") + what + ")";
    // State and message are copies by now, so nothing below reads the freed result; PQclear
    // ignores null.
    PQclear(result);
    // 40001: serialization_failure, 40P01: deadlock_detected.
    if (state == "40001" || state == "40P01") {
        throw RetryableConflict(message);
    }
    throw DatabaseError(message);
}

} // namespace Tesselle::GameServer

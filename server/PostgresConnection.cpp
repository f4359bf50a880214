#include "server/PostgresConnection.h"

#include "server/DatabaseError.h"
#include "server/PostgresResult.h"

#include "engine/core/Log.h"

#include <libpq-fe.h>

namespace Tesselle::GameServer {

namespace {

// Any number: it names the lock that lets one server at a time migrate the schema.
constexpr const char* SchemaLock = "SELECT pg_advisory_xact_lock(7316)";

} // namespace

PostgresConnection::PostgresConnection(const std::string& address)
    : m_Connection(PQconnectdb(address.c_str())) {
    if (PQstatus(m_Connection) != CONNECTION_OK) {
        std::string message = m_Connection ? PQerrorMessage(m_Connection) : "out of memory";
        PQfinish(m_Connection);
        while (!message.empty() && message.back() == '\n') {
            message.pop_back();
        }
        throw DatabaseError("cannot connect to PostgreSQL: " + message);
    }
    // Notices ("already exists, skipping") are not worth a line on standard error.
    PQsetNoticeProcessor(
        m_Connection, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() {
    m_Statements.clear();
    PQfinish(m_Connection);
}

void PostgresConnection::Execute(const std::string& sql) {
    PQclear(PostgresResult::Check(m_Connection, PQexec(m_Connection, sql.c_str()), sql.c_str()));
}

void PostgresConnection::Begin(TransactionKind kind) {
    switch (kind) {
    case TransactionKind::Read:
        // A snapshot, as SQLite's read transactions see; read-only ones are never refused.
        Execute("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        break;
    case TransactionKind::Write:
        Execute("BEGIN ISOLATION LEVEL SERIALIZABLE");
        break;
    case TransactionKind::Schema:
        // Read committed, so that after waiting for the lock the migration sees what the server
        // that held it wrote.
        Execute("BEGIN");
        Execute(SchemaLock);
        break;
    }
}

void PostgresConnection::Rollback() noexcept {
    if (PQtransactionStatus(m_Connection) == PQTRANS_IDLE || !IsUsable()) {
        return;
    }
    PGresult* result = PQexec(m_Connection, "ROLLBACK");
    if (PQresultStatus(result) != PGRES_COMMAND_OK) {
        Engine::Log::Error(std::string("PostgreSQL rollback failed: ") + PQerrorMessage(m_Connection));
    }
    PQclear(result);
}

bool PostgresConnection::IsUsable() const {
    return PQstatus(m_Connection) == CONNECTION_OK;
}

PreparedQuery& PostgresConnection::Prepare(const std::string& sql) {
    if (const auto it = m_Statements.find(sql); it != m_Statements.end()) {
        return *it->second;
    }
    const std::string name = "q" + std::to_string(m_Statements.size());
    return *m_Statements.emplace(sql, std::make_unique<PostgresQuery>(m_Connection, name, sql)).first->second;
}

} // namespace Tesselle::GameServer

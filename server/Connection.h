#pragma once

#include "server/Statement.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

struct sqlite3;

namespace Tesselle::GameServer {

// One SQLite connection in WAL mode with its cache of prepared statements. Used by one thread
// at a time (the Database hands it out).
class Connection {
public:
    explicit Connection(const std::filesystem::path& file);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The cached statement for `sql`, with `values` bound to its parameters. One statement text
    // serves one query at a time: finish stepping it before querying the same text again.
    template <class... Values> Statement Query(const std::string& sql, const Values&... values) {
        Statement statement(Prepare(sql));
        statement.BindAll(values...);
        return statement;
    }
    // Runs a statement with no parameters and no rows (transaction control, schema).
    void Execute(const char* sql);
    // Ends a failed transaction. Never throws, so the failure that caused it is the one that
    // propagates; a rollback that fails too is logged.
    void Rollback() noexcept;
    std::int64_t LastInsertId() const;
    int Changes() const;

private:
    sqlite3_stmt* Prepare(const std::string& sql);

    sqlite3* m_Db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> m_Statements;
};

} // namespace Tesselle::GameServer

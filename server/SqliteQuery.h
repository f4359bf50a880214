/*
 * Adapts a SQLite statement handle to the PreparedQuery interface, so that callers can bind, step
 * and read rows without SQLite's own types.
 */
#pragma once

#include "server/PreparedQuery.h"

struct sqlite3_stmt;

namespace Tesselle::GameServer {

// A SQLite prepared statement, owned by its connection's cache.
class SqliteQuery : public PreparedQuery {
public:
    // Takes over the handle, which the destructor finalizes.
    explicit SqliteQuery(sqlite3_stmt* statement) : m_Statement(statement) {}
    ~SqliteQuery() override;
    // A copy would finalize the same handle twice.
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    void Bind(int index, std::int64_t value) override;
    void Bind(int index, std::string_view value) override;
    void BindNull(int index) override;
    bool Step() override;
    std::int64_t Int(int column) const override;
    std::string Text(int column) const override;
    bool IsNull(int column) const override;
    void Reset() noexcept override;

private:
    sqlite3_stmt* m_Statement;
};

} // namespace Tesselle::GameServer

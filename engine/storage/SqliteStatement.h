#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// SQLite's message for a failure with result `code`, with the system's reason for I/O errors.
std::string SqliteErrorText(sqlite3* db, int code);

// One prepared SQLite statement. Values go in through bound parameters only, never into the
// SQL text. Failures throw std::runtime_error carrying SQLite's own message.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1, as in SQLite.
    SqliteStatement& BindInt(int index, std::int64_t value);
    SqliteStatement& BindDouble(int index, double value);
    SqliteStatement& BindText(int index, std::string_view value);

    // Steps once: true while a row is available.
    bool Step();
    // Steps to the end and resets, for statements that return no rows.
    void Run();
    void Reset();

    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    std::string Message(int code) const;
    [[noreturn]] void Fail(int code) const;

    sqlite3* m_Db;
    sqlite3_stmt* m_Statement = nullptr;
};

} // namespace Engine

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace Tesselle::GameServer {

// A prepared statement borrowed from its connection's cache, with its parameters bound.
// Values only ever reach SQL through Bind, never through the statement's text. Resets the
// statement when it goes out of scope so the cache can hand it out again.
class Statement {
public:
    explicit Statement(sqlite3_stmt* statement) : m_Statement(statement) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    // Binds the values to parameters 1, 2, ... in order.
    template <class... Values> Statement& BindAll(const Values&... values) {
        int index = 0;
        (Bind(++index, values), ...);
        return *this;
    }
    void Bind(int index, std::int64_t value);
    void Bind(int index, int value) { Bind(index, static_cast<std::int64_t>(value)); }
    void Bind(int index, std::string_view value);
    void Bind(int index, const std::string& value) { Bind(index, std::string_view(value)); }
    void Bind(int index, const char* value) { Bind(index, std::string_view(value)); }
    void Bind(int index, std::nullopt_t);
    template <class T> void Bind(int index, const std::optional<T>& value) {
        if (value) {
            Bind(index, *value);
        } else {
            Bind(index, std::nullopt);
        }
    }

    // Advances to the next row; false when there is none. Throws DatabaseError on failure.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3_stmt* m_Statement;
};

} // namespace Tesselle::GameServer

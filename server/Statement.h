#pragma once

#include "server/PreparedQuery.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tesselle::GameServer {

// A prepared statement borrowed from its connection's cache, with its parameters bound.
// Values only ever reach SQL through Bind, never through the statement's text. Resets the
// statement when it goes out of scope so the cache can hand it out again.
class Statement {
public:
    explicit Statement(PreparedQuery& query) : m_Query(&query) {}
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
    void Bind(int index, std::int64_t value) { m_Query->Bind(index, value); }
    void Bind(int index, int value) { Bind(index, static_cast<std::int64_t>(value)); }
    void Bind(int index, std::string_view value) { m_Query->Bind(index, value); }
    void Bind(int index, const std::string& value) { Bind(index, std::string_view(value)); }
    void Bind(int index, const char* value) { Bind(index, std::string_view(value)); }
    void Bind(int index, std::nullopt_t) { m_Query->BindNull(index); }
    template <class T> void Bind(int index, const std::optional<T>& value) {
        if (value) {
            Bind(index, *value);
        } else {
            Bind(index, std::nullopt);
        }
    }

    // Advances to the next row; false when there is none. Throws DatabaseError on failure.
    bool Step() { return m_Query->Step(); }
    // Runs a statement that returns no rows.
    void Run();

    std::int64_t Int(int column) const { return m_Query->Int(column); }
    std::string Text(int column) const { return m_Query->Text(column); }
    bool IsNull(int column) const { return m_Query->IsNull(column); }

private:
    PreparedQuery* m_Query;
};

} // namespace Tesselle::GameServer

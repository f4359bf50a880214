#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tesselle::GameServer {

// One prepared statement of a store's connection, as each store implements it. Parameters are
// numbered from 1; values only ever reach SQL through Bind, never through the statement's text.
// Reset ends a query (rows read or not) and clears its parameters, so it can run again.
class PreparedQuery {
public:
    virtual ~PreparedQuery() = default;

    virtual void Bind(int index, std::int64_t value) = 0;
    virtual void Bind(int index, std::string_view value) = 0;
    virtual void BindNull(int index) = 0;
    // Runs the query on its first call; advances to the next row, false when there is none.
    // Throws DatabaseError on failure.
    virtual bool Step() = 0;
    virtual std::int64_t Int(int column) const = 0;
    virtual std::string Text(int column) const = 0;
    virtual bool IsNull(int column) const = 0;
    virtual void Reset() noexcept = 0;
};

} // namespace Tesselle::GameServer

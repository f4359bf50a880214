#pragma once

#include "server/PreparedQuery.h"

#include <optional>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace Tesselle::GameServer {

// A statement prepared on a PostgreSQL connection under a name of its own. Parameters travel
// as text beside the statement (never inside it); the server infers their types from where
// they stand. The rows are read whole when the statement runs.
class PostgresQuery : public PreparedQuery {
public:
    // Prepares `sql`, written with `?` placeholders, as `name`.
    PostgresQuery(pg_conn* connection, std::string name, const std::string& sql);
    ~PostgresQuery() override;
    PostgresQuery(const PostgresQuery&) = delete;
    PostgresQuery& operator=(const PostgresQuery&) = delete;

    // `?` outside quoted text becomes $1, $2, ...
    static std::string NumberedPlaceholders(const std::string& sql, int& count);

    void Bind(int index, std::int64_t value) override;
    void Bind(int index, std::string_view value) override;
    void BindNull(int index) override;
    bool Step() override;
    std::int64_t Int(int column) const override;
    std::string Text(int column) const override;
    bool IsNull(int column) const override;
    void Reset() noexcept override;

private:
    pg_conn* m_Connection;
    std::string m_Name;
    std::vector<std::optional<std::string>> m_Values;
    pg_result* m_Result = nullptr;
    int m_Row = -1;
};

} // namespace Tesselle::GameServer

/*
 * Runs one prepared libpq statement behind the Bind, Step and column calls. The constructor
 * rewrites the placeholders and prepares the text under m_Name. The first Step executes it and
 * keeps the whole result in m_Result, and later Steps only advance m_Row. Column calls read the
 * current row, so they need a Step that returned true. New values take effect only after Reset,
 * because Step does not execute again while it holds a result.
 */
#include "server/PostgresQuery.h"

#include "server/DatabaseError.h"
#include "server/PostgresResult.h"

#include <libpq-fe.h>

#include <charconv>

namespace Tesselle::GameServer {

// "a = ? AND b = '?'" becomes "a = $1 AND b = '?'" with a count of 1. A doubled quote inside a
// literal flips `quoted` twice, so the literal stays quoted.
std::string PostgresQuery::NumberedPlaceholders(const std::string& sql, int& count) {
    std::string numbered;
    count = 0;
    bool quoted = false;
    for (const char c : sql) {
        if (c == '\'') {
            quoted = !quoted;
        }
        if (c == '?' && !quoted) {
            numbered += '$' + std::to_string(++count);
        } else {
            numbered += c;
        }
    }
    return numbered;
}

PostgresQuery::PostgresQuery(pg_conn* connection, std::string name, const std::string& sql)
    : m_Connection(connection), m_Name(std::move(name)) {
    int count = 0;
    const std::string numbered = NumberedPlaceholders(sql, count);
    PQclear(PostgresResult::Check(
        m_Connection, PQprepare(m_Connection, m_Name.c_str(), numbered.c_str(), 0, nullptr), sql.c_str()));
    m_Values.resize(static_cast<std::size_t>(count));
}

PostgresQuery::~PostgresQuery() {
    PQclear(m_Result);
}

void PostgresQuery::Bind(int index, std::int64_t value) {
    // Indexes start at 1. Index 0 wraps to a huge size_t, so at() throws for it as it does for one
    // past the last parameter.
    m_Values.at(static_cast<std::size_t>(index - 1)) = std::to_string(value);
}

void PostgresQuery::Bind(int index, std::string_view value) {
    // Text parameters end at a NUL byte: refuse one rather than store less than was given.
    if (value.find('\0') != std::string_view::npos) {
        throw DatabaseError("PostgreSQL: a text value holds a NUL character");
    }
    m_Values.at(static_cast<std::size_t>(index - 1)) = std::string(value);
}

void PostgresQuery::BindNull(int index) {
    m_Values.at(static_cast<std::size_t>(index - 1)).reset();
}

bool PostgresQuery::Step() {
    if (!m_Result) {
        // These pointers borrow the strings in m_Values, which stay unchanged during the call. A
        // parameter left unbound goes as a null pointer, which libpq sends as NULL.
        std::vector<const char*> values;
        values.reserve(m_Values.size());
        for (const auto& value : m_Values) {
            values.push_back(value ? value->c_str() : nullptr);
        }
        m_Result = PostgresResult::Check(m_Connection,
                                         PQexecPrepared(m_Connection, m_Name.c_str(),
                                                        static_cast<int>(values.size()), values.data(),
                                                        nullptr, nullptr, 0),
                                         m_Name.c_str());
        m_Row = -1;
    }
    return ++m_Row < PQntuples(m_Result);
}

std::int64_t PostgresQuery::Int(int column) const {
    // Integers, counts and sums arrive as decimal text; NULL reads as 0, as in SQLite.
    const char* text = PQgetvalue(m_Result, m_Row, column);
    std::int64_t value = 0;
    // For NULL, libpq gives an empty string of length 0, so nothing is parsed and `value` keeps
    // its 0.
    std::from_chars(text, text + PQgetlength(m_Result, m_Row, column), value);
    return value;
}

std::string PostgresQuery::Text(int column) const {
    return std::string(PQgetvalue(m_Result, m_Row, column),
                       static_cast<std::size_t>(PQgetlength(m_Result, m_Row, column)));
}

// Int and Text turn NULL into 0 and empty text, so this is how a caller tells them apart.
bool PostgresQuery::IsNull(int column) const {
    return PQgetisnull(m_Result, m_Row, column) != 0;
}

// The bound values go too, so each parameter must be bound again before the next run or it is sent
// as NULL.
void PostgresQuery::Reset() noexcept {
    PQclear(m_Result);
    m_Result = nullptr;
    m_Row = -1;
    for (auto& value : m_Values) {
        value.reset();
    }
}

} // namespace Tesselle::GameServer

#pragma once

#include "engine/storage/SqliteStatement.h"
#include "engine/storage/StoredValue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace Engine {

// The device store's file: one SQLite table of typed key-value rows, WAL journaling,
// synchronous=NORMAL (a commit survives the process being killed at any moment; a power cut
// may lose the last commits but never damages the file). Main thread only.
class SqliteStoreFile {
public:
    // Opens the store file at `path`, creating it owner-only (0600, in folders made 0700) when
    // missing. Throws std::runtime_error saying why when the file cannot serve as a store
    // (unreachable, not a database, damaged, someone else's table); such a file is left as
    // it was.
    explicit SqliteStoreFile(const std::filesystem::path& path);
    ~SqliteStoreFile();
    SqliteStoreFile(const SqliteStoreFile&) = delete;
    SqliteStoreFile& operator=(const SqliteStoreFile&) = delete;

    std::vector<std::pair<std::string, StoredValue>> ReadAll();

    // The writes below belong in a Begin/Commit pair; Rollback undoes an unfinished one.
    void Begin();
    void Commit();
    void Rollback() noexcept;
    void Put(std::string_view key, const StoredValue& value);
    void Remove(std::string_view key);
    void RemoveAll();

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    // Declared first, so the statements are finalised before the connection closes.
    std::unique_ptr<sqlite3, Closer> m_Db;
    std::optional<SqliteStatement> m_Begin, m_Commit, m_Put, m_Remove, m_RemoveAll;
};

} // namespace Engine

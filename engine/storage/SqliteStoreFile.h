#pragma once

#include "engine/storage/SqliteStatement.h"
#include "engine/storage/StoredValue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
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
    // The file (or, when it is missing, its folder) may be read but not written.
    class NotWritable : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // The file is no store of ours: damaged, or another program's data.
    class Damaged : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The rows of the store file at `path` read without changing anything on disk (none when
    // it is missing), for a file or folder that cannot be written. Throws std::runtime_error
    // saying why when the file cannot be read as a store.
    static std::vector<std::pair<std::string, StoredValue>>
    ReadWithoutWriting(const std::filesystem::path& path);

    // Opens the store file at `path`, creating it owner-only (0600, in folders made 0700) when
    // missing. Throws NotWritable when the file or its folder refuses writing, and
    // std::runtime_error saying why when the file cannot serve as a store (unreachable, not a
    // database, damaged, someone else's table); such a file is left as it was.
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

    static std::vector<std::pair<std::string, StoredValue>> ReadRows(sqlite3* db);

    // Declared first, so the statements are finalised before the connection closes.
    std::unique_ptr<sqlite3, Closer> m_Db;
    std::optional<SqliteStatement> m_Begin, m_Commit, m_Put, m_Remove, m_RemoveAll;
};

} // namespace Engine

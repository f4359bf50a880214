#include "engine/storage/SqliteStoreFile.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

namespace fs = std::filesystem;

// The row's type tag; a key read as another type gives the caller's default.
enum StoredType { IntType = 0, FloatType = 1, StringType = 2 };

// No CHECK on the type: SQLite then builds a scratch table for every upsert, which more than
// doubles the cost of a save. ReadAll checks the tags instead.
constexpr std::string_view CreateTable = "CREATE TABLE IF NOT EXISTS kv ("
                                         "k TEXT PRIMARY KEY NOT NULL, "
                                         "type INTEGER NOT NULL, "
                                         "v NOT NULL) WITHOUT ROWID";

// A second game started on the same data waits this long for the first's commit.
constexpr int BusyTimeoutMilliseconds = 1000;

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void CreateFolders(const fs::path& folder) {
    std::error_code ignored;
    if (folder.empty() || fs::is_directory(folder, ignored))
        return;
    CreateFolders(folder.parent_path());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        ThrowErrno("cannot create the folder " + folder.string());
}

// Creates the file owner-only before SQLite sees it: SQLite gives its -wal and -shm files the
// permissions of the database file. Never truncates.
void PrepareFile(const fs::path& path) {
    CreateFolders(path.parent_path());
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        throw SqliteStoreFile::NotWritable(std::error_code(errno, std::generic_category()).message());
    if (fd < 0)
        ThrowErrno("cannot open the file");
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0;
    bool regular = ok && S_ISREG(status.st_mode);
    if (regular && status.st_uid == ::geteuid() && (status.st_mode & 077) != 0)
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    // Closed before SQLite opens the file: closing any descriptor of a file drops every POSIX
    // lock this process holds on it, SQLite's included.
    ::close(fd);
    if (!regular)
        throw std::runtime_error("not a regular file");
}

// The start of a many-line report, on one log line.
std::string FirstLines(const std::string& text, int lines) {
    std::string result;
    for (char c : text) {
        if (c == '\n' && --lines == 0)
            break;
        result += c == '\n' ? ' ' : c;
    }
    return result;
}

std::string Text(sqlite3* db, std::string_view sql) {
    SqliteStatement statement(db, sql);
    return statement.Step() ? statement.ColumnText(0) : std::string();
}

bool HasTable(sqlite3* db) {
    return !Text(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'kv'").empty();
}

// Everything that can refuse a file, read-only all of it.
void CheckStore(sqlite3* db) {
    if (std::string check = Text(db, "PRAGMA quick_check"); check != "ok")
        throw SqliteStoreFile::Damaged("the file is damaged: " + FirstLines(check, 2));
    if (HasTable(db)) {
        try {
            SqliteStatement shape(db, "SELECT k, type, v FROM kv LIMIT 0");
        } catch (const std::exception& error) {
            throw SqliteStoreFile::Damaged(std::string("the file holds another program's data: ") +
                                           error.what());
        }
    }
}

// A path as a "file:" address: the characters an address gives a meaning to, escaped.
std::string FileUri(const fs::path& path, std::string_view query) {
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            constexpr char Digits[] = "0123456789ABCDEF";
            uri += '%';
            uri += Digits[c >> 4];
            uri += Digits[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + std::string(query);
}

} // namespace

void SqliteStoreFile::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

SqliteStoreFile::SqliteStoreFile(const fs::path& path) {
    PrepareFile(path);
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_Db.reset(db);
    if (code != SQLITE_OK)
        throw std::runtime_error(SqliteErrorText(db, code));
    sqlite3_busy_timeout(db, BusyTimeoutMilliseconds);

    // Everything that can refuse the file comes before the first write.
    CheckStore(db);

    if (std::string mode = Text(db, "PRAGMA journal_mode=WAL"); mode != "wal")
        Log::Warning("DeviceStore: the file system refused write-ahead journaling; using \"" + mode + "\"");
    // Not kept in the file: it has to be set on every open.
    SqliteStatement(db, "PRAGMA synchronous=NORMAL").Run();
    SqliteStatement(db, CreateTable).Run();

    m_Begin.emplace(db, "BEGIN IMMEDIATE");
    m_Commit.emplace(db, "COMMIT");
    m_Put.emplace(db, "INSERT INTO kv (k, type, v) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT (k) DO UPDATE SET type = excluded.type, v = excluded.v");
    m_Remove.emplace(db, "DELETE FROM kv WHERE k = ?1");
    m_RemoveAll.emplace(db, "DELETE FROM kv");
}

SqliteStoreFile::~SqliteStoreFile() = default;

std::vector<std::pair<std::string, StoredValue>> SqliteStoreFile::ReadWithoutWriting(const fs::path& path) {
    std::error_code missing;
    if (!fs::exists(path, missing))
        return {};
    // A write-ahead journal needs its -shm file; in a folder that cannot take one, the file is
    // read as it stands, which holds everything once the game that wrote it closed cleanly.
    std::string error;
    for (std::string_view query : {"mode=ro", "immutable=1"}) {
        sqlite3* raw = nullptr;
        const int code =
            sqlite3_open_v2(FileUri(path, query).c_str(), &raw,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        std::unique_ptr<sqlite3, Closer> db(raw);
        try {
            if (code != SQLITE_OK)
                throw std::runtime_error(SqliteErrorText(raw, code));
            CheckStore(raw);
            return HasTable(raw) ? ReadRows(raw) : std::vector<std::pair<std::string, StoredValue>>{};
        } catch (const Damaged&) {
            throw; // damage is damage either way; only a journal that cannot be opened earns the retry
        } catch (const std::exception& failure) {
            error = failure.what();
        }
    }
    throw std::runtime_error(error);
}

std::vector<std::pair<std::string, StoredValue>> SqliteStoreFile::ReadAll() {
    return ReadRows(m_Db.get());
}

std::vector<std::pair<std::string, StoredValue>> SqliteStoreFile::ReadRows(sqlite3* db) {
    std::vector<std::pair<std::string, StoredValue>> entries;
    SqliteStatement select(db, "SELECT k, type, v FROM kv");
    while (select.Step()) {
        std::string key = select.ColumnText(0);
        switch (select.ColumnInt(1)) {
        case IntType:
            entries.emplace_back(std::move(key), static_cast<std::int32_t>(select.ColumnInt(2)));
            break;
        case FloatType:
            entries.emplace_back(std::move(key), static_cast<float>(select.ColumnDouble(2)));
            break;
        case StringType:
            entries.emplace_back(std::move(key), select.ColumnText(2));
            break;
        default:
            throw Damaged("the file is damaged: key \"" + key + "\" has an unknown type");
        }
    }
    return entries;
}

void SqliteStoreFile::Begin() {
    m_Begin->Run();
}

void SqliteStoreFile::Commit() {
    m_Commit->Run();
}

void SqliteStoreFile::Rollback() noexcept {
    // A failed COMMIT may already have rolled back on its own.
    if (!sqlite3_get_autocommit(m_Db.get()))
        sqlite3_exec(m_Db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteStoreFile::Put(std::string_view key, const StoredValue& value) {
    m_Put->BindText(1, key);
    if (const auto* i = std::get_if<std::int32_t>(&value))
        m_Put->BindInt(2, IntType).BindInt(3, *i);
    else if (const auto* f = std::get_if<float>(&value))
        m_Put->BindInt(2, FloatType).BindDouble(3, *f);
    else
        m_Put->BindInt(2, StringType).BindText(3, std::get<std::string>(value));
    m_Put->Run();
}

void SqliteStoreFile::Remove(std::string_view key) {
    m_Remove->BindText(1, key).Run();
}

void SqliteStoreFile::RemoveAll() {
    m_RemoveAll->Run();
}

} // namespace Engine

#pragma once

#include "server/Connection.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace Tesselle::GameServer {

// The server's SQLite database: a pool of connections shared by the request threads, and the
// two kinds of transaction every request runs in. A write transaction is the unit in which a
// balance changes together with its checks: it starts with BEGIN IMMEDIATE (the write lock is
// taken before the first read, so no two of them ever read the same balance), and in this
// process write transactions also queue on one mutex instead of spinning on SQLite's lock.
class Database {
public:
    // Creates the file and the schema when missing.
    Database(std::filesystem::path file, std::size_t maxConnections);
    ~Database();

    // Runs `work(Connection&)` in one write transaction: committed when it returns, rolled back
    // when it throws (the exception then propagates). Returns what `work` returns.
    template <class Work> auto Write(Work&& work) {
        std::lock_guard writer(m_WriteMutex);
        return Run("BEGIN IMMEDIATE", std::forward<Work>(work));
    }

    // Runs `work(Connection&)` in one read transaction: a consistent snapshot, no lock held.
    template <class Work> auto Read(Work&& work) { return Run("BEGIN", std::forward<Work>(work)); }

private:
    class Lease;

    template <class Work> auto Run(const char* begin, Work&& work);
    std::unique_ptr<Connection> Acquire();
    void Release(std::unique_ptr<Connection> connection);

    std::filesystem::path m_File;
    std::size_t m_MaxConnections;
    std::mutex m_WriteMutex;
    std::mutex m_PoolMutex;
    std::condition_variable m_PoolReturned;
    std::vector<std::unique_ptr<Connection>> m_Idle;
    std::size_t m_Open = 0;
};

// A pooled connection for the length of one transaction.
class Database::Lease {
public:
    explicit Lease(Database& database) : m_Database(database), m_Connection(database.Acquire()) {}
    ~Lease() { m_Database.Release(std::move(m_Connection)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection& operator*() const { return *m_Connection; }

private:
    Database& m_Database;
    std::unique_ptr<Connection> m_Connection;
};

template <class Work> auto Database::Run(const char* begin, Work&& work) {
    Lease lease(*this);
    Connection& connection = *lease;
    connection.Execute(begin);
    try {
        if constexpr (std::is_void_v<decltype(work(connection))>) {
            work(connection);
            connection.Execute("COMMIT");
        } else {
            auto result = work(connection);
            connection.Execute("COMMIT");
            return result;
        }
    } catch (...) {
        connection.Rollback();
        throw;
    }
}

} // namespace Tesselle::GameServer

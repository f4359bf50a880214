#pragma once

#include "server/Connection.h"
#include "server/RetryableConflict.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Tesselle::GameServer {

// The server's store: a pool of connections shared by the request threads, and the two kinds
// of transaction every request runs in. A write transaction is the unit in which a balance
// changes together with its checks, as if no other write ran at the same time. SQLite gets that
// from BEGIN IMMEDIATE, and in this process write transactions also queue on one mutex instead
// of spinning on SQLite's lock. PostgreSQL, shared by several server processes, gets it from
// SERIALIZABLE transactions: one that a concurrent write makes unsound is rolled back and run
// again from the start, so `work` must not change anything outside the transaction.
class Database {
public:
    // `location`: a SQLite file, or a "postgresql://" address. Creates or migrates the schema;
    // throws DatabaseError for a store written by a newer server or one that cannot be reached.
    Database(std::string location, std::size_t maxConnections);
    ~Database();

    // Runs `work(Connection&)` in one write transaction: committed when it returns, rolled back
    // when it throws (the exception then propagates). Returns what `work` returns.
    template <class Work> auto Write(Work&& work) {
        std::unique_lock writer(m_WriteMutex, std::defer_lock);
        if (!m_Postgres) {
            writer.lock();
        }
        return Run(TransactionKind::Write, std::forward<Work>(work));
    }

    // Runs `work(Connection&)` in one read transaction: a consistent snapshot, no lock held.
    template <class Work> auto Read(Work&& work) {
        return Run(TransactionKind::Read, std::forward<Work>(work));
    }

    // True when the store answers a query now.
    bool IsReachable();

private:
    class Lease;

    // Conflicts on one account clear within a few rounds; this many means something is wrong.
    static constexpr int MaxAttempts = 50;

    template <class Work> auto Run(TransactionKind kind, Work&& work);
    static void WaitBeforeRetry(int attempt);
    std::unique_ptr<Connection> Acquire();
    void Release(std::unique_ptr<Connection> connection);

    std::string m_Location;
    bool m_Postgres;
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

template <class Work> auto Database::Run(TransactionKind kind, Work&& work) {
    for (int attempt = 1;; ++attempt) {
        Lease lease(*this);
        Connection& connection = *lease;
        try {
            connection.Begin(kind);
            if constexpr (std::is_void_v<decltype(work(connection))>) {
                work(connection);
                connection.Commit();
                return;
            } else {
                auto result = work(connection);
                connection.Commit();
                return result;
            }
        } catch (const RetryableConflict&) {
            connection.Rollback();
            if (attempt == MaxAttempts) {
                throw;
            }
        } catch (...) {
            connection.Rollback();
            throw;
        }
        WaitBeforeRetry(attempt);
    }
}

} // namespace Tesselle::GameServer

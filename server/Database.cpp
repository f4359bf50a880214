/*
 * Lends pooled connections to transactions and takes them back, opening new ones only up to a
 * limit. Run borrows through Acquire, and its Lease hands the connection to Release; both work
 * under m_PoolMutex. m_Open counts borrowed and idle connections together.
 */
#include "server/Database.h"

#include "server/Schema.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace Tesselle::GameServer {

Database::Database(std::string location, std::size_t maxConnections)
    : m_Location(std::move(location)), m_Postgres(Connection::IsPostgres(m_Location)),
      m_MaxConnections(std::max<std::size_t>(1, maxConnections)) {
    Run(TransactionKind::Schema, [](Connection& connection) { Schema::Migrate(connection); });
}

Database::~Database() = default;

bool Database::IsReachable() {
    try {
        Read([](Connection& connection) { connection.Query("SELECT 1").Step(); });
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Database::WaitBeforeRetry(int attempt) {
    // Random and growing, so that transactions which collided do not collide again in step.
    thread_local std::minstd_rand random(std::random_device{}());
    // The ceiling doubles with each attempt and stops at 64: attempt 1 waits 250 or 500
    // microseconds, attempt 6 and later anything from 250 microseconds to 16 milliseconds.
    const int ceiling = 1 << std::min(attempt, 6);
    std::this_thread::sleep_for(std::chrono::microseconds(250 * (1 + static_cast<int>(random() % ceiling))));
}

std::unique_ptr<Connection> Database::Acquire() {
    std::unique_lock lock(m_PoolMutex);
    m_PoolReturned.wait(lock, [this] { return !m_Idle.empty() || m_Open < m_MaxConnections; });
    if (!m_Idle.empty()) {
        std::unique_ptr<Connection> connection = std::move(m_Idle.back());
        m_Idle.pop_back();
        return connection;
    }
    // The slot is counted before the lock is dropped, so a slow open blocks nobody and other
    // threads cannot pass the limit meanwhile. A failed open gives the slot back and wakes one
    // waiter.
    ++m_Open;
    lock.unlock();
    try {
        return Connection::Open(m_Location);
    } catch (...) {
        lock.lock();
        --m_Open;
        m_PoolReturned.notify_one();
        throw;
    }
}

void Database::Release(std::unique_ptr<Connection> connection) {
    {
        std::lock_guard lock(m_PoolMutex);
        // A lost connection is dropped: the next transaction that needs one opens it afresh.
        if (connection->IsUsable()) {
            m_Idle.push_back(std::move(connection));
        } else {
            --m_Open;
        }
    }
    m_PoolReturned.notify_one();
}

} // namespace Tesselle::GameServer

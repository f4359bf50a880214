#include "server/Database.h"

#include "server/Schema.h"

namespace Tesselle::GameServer {

Database::Database(std::filesystem::path file, std::size_t maxConnections)
    : m_File(std::move(file)), m_MaxConnections(std::max<std::size_t>(1, maxConnections)) {
    Write([](Connection& connection) { Schema::Create(connection); });
}

Database::~Database() = default;

std::unique_ptr<Connection> Database::Acquire() {
    std::unique_lock lock(m_PoolMutex);
    m_PoolReturned.wait(lock, [this] { return !m_Idle.empty() || m_Open < m_MaxConnections; });
    if (!m_Idle.empty()) {
        std::unique_ptr<Connection> connection = std::move(m_Idle.back());
        m_Idle.pop_back();
        return connection;
    }
    ++m_Open;
    lock.unlock();
    try {
        return std::make_unique<Connection>(m_File);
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
        m_Idle.push_back(std::move(connection));
    }
    m_PoolReturned.notify_one();
}

} // namespace Tesselle::GameServer

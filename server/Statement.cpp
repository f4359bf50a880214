/*
 * Resets a borrowed query once, even after a move.
 */
#include "server/Statement.h"

#include <utility>

namespace Tesselle::GameServer {

Statement::~Statement() {
    if (m_Query) {
        m_Query->Reset();
    }
}

// The emptied source skips the reset in its destructor.
Statement::Statement(Statement&& other) noexcept : m_Query(std::exchange(other.m_Query, nullptr)) {}

void Statement::Run() {
    while (Step()) {
    }
}

} // namespace Tesselle::GameServer

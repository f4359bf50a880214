#pragma once

#include <stdexcept>

namespace Tesselle::GameServer {

// A failure of the store itself (I/O, a lost connection, corruption, a constraint that the
// checks should have caught). The request that met it is answered as a server error; nothing
// is half-written.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tesselle::GameServer

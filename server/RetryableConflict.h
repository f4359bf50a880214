#pragma once

#include "server/DatabaseError.h"

namespace Tesselle::GameServer {

// A transaction the store gave up because a concurrent one touched the same rows (a
// serialisation failure or a deadlock). Nothing of it was written: running it again from the
// start is safe, and the Database does so.
class RetryableConflict : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

} // namespace Tesselle::GameServer

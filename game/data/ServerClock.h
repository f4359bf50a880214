#pragma once

#include "game/data/SyncTime.h"

namespace Tesselle::Server {

// The current main loop's server clock. The server client starts it and sets it from the
// server-time endpoint; the player record reads it for the energy cooldown.
class ServerClock {
public:
    // A new clock, counting from the zero date until it is synchronised.
    static SyncTime& Start();
    static bool Started();
    // Throws std::logic_error before Start.
    static SyncTime& Current();
};

} // namespace Tesselle::Server

#pragma once

#include "engine/json/JsonRecord.h"
#include "game/data/DateTime.h"

#include <cstdint>

namespace Tesselle::Server {

// The answer of the server-time endpoint.
struct ServerTimeResponse {
    float localTime = 0; // not read
    // Whole seconds since 1970-01-01 00:00 UTC. 64 bits, so the clock keeps working after 2038.
    std::int64_t CurrentTime = 0;
};
TESSELLE_JSON_RECORD(ServerTimeResponse, localTime, CurrentTime)

// The state of the server clock: what the server said, and when by the engine's real-time counter.
struct RecordTime {
    float syncLocalTime = 0; // Engine::Time::realtimeSinceStartup() at the synchronisation
    DateTime syncTime = ZeroDateTime;
    std::int64_t timeStamp = 0; // the CurrentTime received
};

} // namespace Tesselle::Server

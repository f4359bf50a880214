#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

// How long and how much a request may take. No request can hang: a server that accepts and
// then says nothing is a stall, and a whole request has a deadline.
struct HttpLimits {
    std::chrono::milliseconds connectTimeout{10'000};
    // A transfer slower than `stallBytesPerSecond` for `stallTime` is given up.
    std::int64_t stallBytesPerSecond = 64;
    std::chrono::seconds stallTime{15};
    std::chrono::milliseconds requestTimeout{60'000};
    // An answer body larger than this is refused, as soon as its size is known.
    std::int64_t maxBodyBytes = 1 << 20;
};

} // namespace Engine

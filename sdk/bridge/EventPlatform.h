#pragma once

#include <cstdint>

namespace SDKBridge::Event {

// Which analytics back end an event goes to.
enum class EventPlatform : std::int32_t {
    All = 0,
    AF = 1, // attribution
    GA = 2, // game analytics
    FB = 3, // app analytics
    UM = 4, // no back end: dropped
};

} // namespace SDKBridge::Event

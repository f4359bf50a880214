#pragma once

#include "sdk/bridge/EventPlatform.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Tesselle::Util {

// The game's one call for analytics events. Until the SDK bridge is wired in, events are
// only written to the log, as the desktop build's event bridge does.
class EventAnalysisUtil {
public:
    // `args` is the event's parameter record as JSON, none for an event without parameters.
    static void
    TraceVEvent(const std::string& key, const std::optional<nlohmann::ordered_json>& args = std::nullopt,
                SDKBridge::Event::EventPlatform eventPlatform = SDKBridge::Event::EventPlatform::All);
};

} // namespace Tesselle::Util

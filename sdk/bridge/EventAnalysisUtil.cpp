/*
 * Writes each analytics event to the log as one line; the platform argument is not used.
 */
#include "sdk/bridge/EventAnalysisUtil.h"

#include "engine/core/Log.h"

namespace Tesselle::Util {

void EventAnalysisUtil::TraceVEvent(const std::string& key, const std::optional<nlohmann::ordered_json>& args,
                                    SDKBridge::Event::EventPlatform) {
    // The replace handler substitutes invalid UTF-8, where dump's default would throw.
    Engine::Log::Info("log event: " + key + " param: " +
                      (args ? args->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                            : std::string()));
}

} // namespace Tesselle::Util

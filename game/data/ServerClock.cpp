/*
 * Keeps one server clock for each main loop, as a service of that loop; Start creates it and
 * Current hands it out.
 */
#include "game/data/ServerClock.h"

#include "engine/core/MainLoop.h"

#include <memory>
#include <stdexcept>

namespace Tesselle::Server {
namespace {

class ClockHolder {
public:
    explicit ClockHolder(Engine::MainLoop&) {}
    std::unique_ptr<SyncTime> clock;
};

std::unique_ptr<SyncTime>& Held() {
    return Engine::MainLoop::Get().Service<ClockHolder>().clock;
}

} // namespace

SyncTime& ServerClock::Start() {
    // Replaces any earlier clock and destroys it, so a reference obtained before a second Start
    // must not be used afterwards.
    Held() = std::make_unique<SyncTime>();
    return *Held();
}

bool ServerClock::Started() {
    return Held() != nullptr;
}

SyncTime& ServerClock::Current() {
    const std::unique_ptr<SyncTime>& clock = Held();
    if (!clock)
        throw std::logic_error("the server clock is read before ServerManager::Initialize");
    return *clock;
}

} // namespace Tesselle::Server

#pragma once

#include "engine/core/MainLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/startup/GameComponents.h"

namespace Tesselle::Fuzz {

// A headless main loop (virtual clock) that knows every game component, made on first use and
// kept for the whole run: the world and registry outlive every input.
inline Engine::MainLoop& GameLoop() {
    static Engine::MainLoop* loop = [] {
        auto* made = new Engine::MainLoop(Engine::ClockKind::Virtual);
        RegisterAllGameComponents(made->Service<Engine::ComponentRegistry>());
        return made;
    }();
    return *loop;
}

} // namespace Tesselle::Fuzz

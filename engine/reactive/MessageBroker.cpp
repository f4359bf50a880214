/*
 * Constructs the broker and looks up the instance belonging to the current main loop.
 */
#include "engine/reactive/MessageBroker.h"

#include "engine/core/MainLoop.h"

namespace Engine {

MessageBroker::MessageBroker(MainLoop&) {}

MessageBroker& MessageBroker::Default() {
    return MainLoop::Get().Service<MessageBroker>();
}

} // namespace Engine

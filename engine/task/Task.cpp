/*
 * Makes a finished task by running an empty coroutine.
 */
#include "engine/task/Task.h"

namespace Engine {

Task<void> CompletedTask() {
    // Without this the function is no coroutine and returns nothing.
    co_return;
}

} // namespace Engine

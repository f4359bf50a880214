/*
 * Awaits the tasks one by one in argument order, so a failure is held back until the last one has
 * been awaited.
 */
#include "engine/task/WhenAll.h"

namespace Engine {

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first)
                first = std::current_exception();
            else
                Log::Exception(std::current_exception());
        }
    }
    if (first)
        std::rethrow_exception(first);
}

} // namespace Engine

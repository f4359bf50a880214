#pragma once

#include "engine/task/Task.h"

#include <vector>

namespace Engine {

// Finishes when every task has finished. If some failed, it rethrows the first failure in
// argument order and logs the others, so no failure is lost.
Task<void> WhenAll(std::vector<Task<void>> tasks);

template <class T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    std::exception_ptr first;
    results.reserve(tasks.size());
    for (auto& task : tasks) {
        try {
            T value = co_await task;
            results.push_back(std::move(value));
        } catch (...) {
            if (!first)
                first = std::current_exception();
            else
                Log::Exception(std::current_exception());
        }
    }
    if (first)
        std::rethrow_exception(first);
    co_return results;
}

} // namespace Engine

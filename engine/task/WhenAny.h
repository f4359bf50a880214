#pragma once

#include "engine/task/Task.h"
#include "engine/task/TaskCompletionSource.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {

// Finishes with the index of the first task to finish (the lowest index among those already
// finished when called). If that task failed, it rethrows its failure. The other tasks run on,
// detached: their later failures are logged.
template <class T> Task<int> WhenAny(std::vector<Task<T>> tasks);

namespace TaskDetail {
template <class T> Task<void> WatchForAny(Task<T> task, int index, TaskCompletionSource<int> winner) {
    try {
        co_await task;
        winner.TrySetResult(index);
    } catch (...) {
        if (!winner.TrySetException(std::current_exception()))
            ReportUnobserved(std::current_exception());
    }
}
} // namespace TaskDetail

template <class T> Task<int> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty())
        throw std::invalid_argument("WhenAny needs at least one task");
    TaskCompletionSource<int> winner;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        Task<void> watcher = TaskDetail::WatchForAny(std::move(tasks[i]), static_cast<int>(i), winner);
        watcher.Forget();
    }
    Task<int> first = winner.GetTask();
    co_return co_await first;
}

} // namespace Engine

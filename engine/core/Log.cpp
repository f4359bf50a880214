/*
 * Builds each log message, prints it to stderr and hands it to the listeners. All levels end up in
 * Write(), which holds the lock just long enough to compare thread ids and take the current
 * listener list, then prints and notifies without it. Adding or removing a listener swaps in a new
 * list under that lock, so a Write() already under way finishes with the list it took. The stderr
 * level is atomic and is read without the lock.
 */
#include "engine/core/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

namespace {

struct Listener {
    Log::ListenerId id;
    ListenerThread thread;
    std::function<void(const LogMessage&)> callback;
};

struct LogState {
    std::mutex mutex;
    // Copy-on-write, so that notifying runs without the lock and a listener may add or remove others.
    std::shared_ptr<const std::vector<Listener>> listeners = std::make_shared<std::vector<Listener>>();
    Log::ListenerId nextId = 1;
    // Until SetMainThread() is called, the thread that first touches the log counts as the main
    // one.
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> stderrLevel{static_cast<int>(LogLevel::Log)};
};

LogState& State() {
    static LogState state;
    return state;
}

// Kept per thread, so a listener at work on one thread does not silence messages logged on
// another.
thread_local bool t_InListener = false;

std::string Demangle(const char* symbol) {
    // backtrace_symbols gives "binary(mangled+0x12) [0x...]".
    std::string line = symbol;
    auto open = line.find('(');
    auto plus = line.find('+', open == std::string::npos ? 0 : open);
    // Without a name between the bracket and the plus, as in "binary(+0x12) [0x...]", there is
    // nothing to demangle and the line is kept as it is.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1)
        return line;
    std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free. A plain C name such as "main" fails
    // to demangle and leaves the raw line.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled)
        return line;
    return line.substr(0, open + 1) + demangled.get() + line.substr(plus);
}

bool WantsStackTrace(LogLevel level) {
    return level == LogLevel::Error || level == LogLevel::Exception || level == LogLevel::Assert;
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Log:
        return "log";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Assert:
        return "assert";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "log";
}

std::string Log::StackTrace(int skipFrames) {
    void* frames[64];
    int count = backtrace(frames, 64);
    // The array and its strings are one malloc'd block, so freeing the array is enough. On failure
    // it is null and the trace stays empty.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::string text;
    // +1: this function itself.
    for (int i = skipFrames + 1; i < count && symbols; ++i) {
        text += Demangle(symbols.get()[i]);
        text += '\n';
    }
    return text;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Skipping 2 starts the trace at frame 3: frame 0 is StackTrace(), 1 is Write() and 2 is its
    // caller, such as Error(), as long as none of them is inlined.
    LogMessage message{level, std::string(text), WantsStackTrace(level) ? StackTrace(2) : std::string(),
                       false};
    std::shared_ptr<const std::vector<Listener>> listeners;
    {
        std::lock_guard lock(state.mutex);
        message.onMainThread = std::this_thread::get_id() == state.mainThread;
        listeners = state.listeners;
    }
    // The enum's order serves as the severity order: a minimum of Error (3) lets Error and
    // Exception through but holds back Assert (2).
    if (static_cast<int>(level) >= state.stderrLevel.load(std::memory_order_relaxed)) {
        std::string line = "[" + std::string(LogLevelName(level)) + "] " + message.text + "\n";
        // An assert's trace reaches the listeners but is not printed.
        if (!message.stackTrace.empty() && level != LogLevel::Assert)
            line += message.stackTrace;
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (t_InListener)
        return;
    t_InListener = true;
    for (const auto& listener : *listeners) {
        if (listener.thread == ListenerThread::MainOnly && !message.onMainThread)
            continue;
        // Catching here also makes sure t_InListener is reset below; otherwise this thread's later
        // messages would reach no listener.
        try {
            listener.callback(message);
        } catch (...) {
            // A failing listener must not take the logger, or the code that logged, down with it.
            std::fputs("[error] a log listener threw\n", stderr);
        }
    }
    t_InListener = false;
}

void Log::Exception(const std::exception& error) {
    Write(LogLevel::Exception, error.what());
}

void Log::Exception(std::exception_ptr error) {
    if (!error)
        return;
    try {
        // Rethrowing is the way to get at the object behind an exception_ptr, and so at its what()
        // text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        Write(LogLevel::Exception, "unknown exception");
    }
}

Log::ListenerId Log::AddListener(ListenerThread thread, std::function<void(const LogMessage&)> listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    auto next = std::make_shared<std::vector<Listener>>(*state.listeners);
    ListenerId id = state.nextId++;
    next->push_back({id, thread, std::move(listener)});
    state.listeners = std::move(next);
    return id;
}

// A Write() on another thread that already took the old list may still call this listener after
// the removal returns, so whatever the callback uses must outlive that call.
void Log::RemoveListener(ListenerId id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    auto next = std::make_shared<std::vector<Listener>>(*state.listeners);
    std::erase_if(*next, [id](const Listener& l) { return l.id == id; });
    state.listeners = std::move(next);
}

void Log::SetStderrLevel(LogLevel minimum) {
    State().stderrLevel = static_cast<int>(minimum);
}

void Log::SetMainThread(std::thread::id thread) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.mainThread = thread;
}

} // namespace Engine

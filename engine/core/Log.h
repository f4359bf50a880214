#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace Engine {

enum class LogLevel { Log, Warning, Assert, Error, Exception };

// "log", "warning", "assert", "error", "exception".
std::string_view LogLevelName(LogLevel level);

struct LogMessage {
    LogLevel level;
    std::string text;
    // Filled for errors, asserts and exceptions: one frame a line, innermost first.
    std::string stackTrace;
    bool onMainThread;
};

// Which messages a listener hears.
enum class ListenerThread {
    MainOnly, // only messages logged on the main thread; called on the main thread
    Any,      // every message; called on whatever thread logged it, so it must be thread-safe
};

// The engine log: process-wide and thread-safe. Every message goes to stderr with its level
// as a prefix, then to the listeners. A message logged from inside a listener reaches stderr
// but no listener, so a listener that logs cannot loop.
class Log {
public:
    using ListenerId = std::uint64_t;

    static void Info(std::string_view text) { Write(LogLevel::Log, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Assertion(std::string_view text) { Write(LogLevel::Assert, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(const std::exception& error);
    static void Exception(std::exception_ptr error);
    static void Write(LogLevel level, std::string_view text);

    static ListenerId AddListener(ListenerThread thread, std::function<void(const LogMessage&)> listener);
    static void RemoveListener(ListenerId id);

    // Messages below this level are not printed to stderr (listeners still hear them).
    static void SetStderrLevel(LogLevel minimum);
    // The thread whose messages MainOnly listeners hear; the main loop sets it.
    static void SetMainThread(std::thread::id thread);

    // The calling thread's stack, skipping `skipFrames` innermost frames.
    static std::string StackTrace(int skipFrames = 0);
};

} // namespace Engine

/*
 * Gives the tween tests a virtual main loop, its TweenRunner, values for tweens to drive and ways
 * to record what happened. Tweens write through a Property, callbacks made by Record append to
 * events, and LoggedWarnings collects log messages for as long as it lives.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::TestSupport {

// A value a tween drives, with the frame of its last write.
template <class T> struct Property {
    T value{};
    int writes = 0;
    std::int64_t lastWriteFrame = -1;

    // The getter and the setter capture this, so the Property must stay in place while a tween may
    // still call them.
    std::function<T()> Getter() {
        return [this] { return value; };
    }
    std::function<void(T)> Setter() {
        return [this](T v) {
            value = v;
            ++writes;
            lastWriteFrame = Time::frameCount();
        };
    }
};

// Warnings logged while it lives.
struct LoggedWarnings {
    LoggedWarnings() {
        Log::SetStderrLevel(LogLevel::Error);
        id = Log::AddListener(ListenerThread::MainOnly, [this](const LogMessage& m) {
            // Errors and exceptions are collected too, so a count of messages covers all three
            // levels.
            if (m.level == LogLevel::Warning || m.level == LogLevel::Exception || m.level == LogLevel::Error)
                messages.push_back(m.text);
        });
    }
    ~LoggedWarnings() {
        Log::RemoveListener(id);
        Log::SetStderrLevel(LogLevel::Log);
    }
    LoggedWarnings(const LoggedWarnings&) = delete;
    LoggedWarnings& operator=(const LoggedWarnings&) = delete;
    Log::ListenerId id;
    std::vector<std::string> messages;
};

class TweenTestBase : public ::testing::Test {
protected:
    MainLoop loop{ClockKind::Virtual};
    TweenRunner& runner = loop.Service<TweenRunner>();
    // "name@frame" entries, for one assertion over a whole ordering.
    std::vector<std::string> events;

    // The frame number is read when the callback fires, not when it is made.
    std::function<void()> Record(std::string name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(Time::frameCount())); };
    }
};

} // namespace Engine::TestSupport

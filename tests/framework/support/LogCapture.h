#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace KorvoFramework::Testing {

// Collects the main thread's log messages of one level while it lives, and keeps them off
// stderr so expected failures do not clutter the test output.
class LogCapture {
public:
    explicit LogCapture(Engine::LogLevel level) : m_Level(level) {
        Engine::Log::SetStderrLevel(Engine::LogLevel::Exception);
        m_Id = Engine::Log::AddListener(Engine::ListenerThread::MainOnly,
                                        [this](const Engine::LogMessage& message) {
                                            if (message.level == m_Level)
                                                m_Messages.push_back(message.text);
                                        });
    }
    ~LogCapture() {
        Engine::Log::RemoveListener(m_Id);
        Engine::Log::SetStderrLevel(Engine::LogLevel::Log);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Messages() const { return m_Messages; }

private:
    Engine::LogLevel m_Level;
    Engine::Log::ListenerId m_Id;
    std::vector<std::string> m_Messages;
};

} // namespace KorvoFramework::Testing

/*
 * Listens to the engine log for as long as the object exists, stores each message it is handed,
 * and counts the stored ones by level and substring. The listener is registered for any thread, so
 * a mutex guards the list both when adding and when counting.
 */
#pragma once

#include "engine/core/Log.h"

#include <mutex>
#include <string>
#include <vector>

// Collects what the engine log says while it lives.
class LogCapture {
public:
    LogCapture()
        : m_Id(Engine::Log::AddListener(Engine::ListenerThread::Any,
                                        [this](const Engine::LogMessage& message) {
                                            std::lock_guard lock(m_Mutex);
                                            m_Messages.push_back(message);
                                        })) {}
    ~LogCapture() { Engine::Log::RemoveListener(m_Id); }
    // The listener captures `this`, and a copy would remove the same listener id a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many messages of `level` contain `text`.
    int Count(Engine::LogLevel level, const std::string& text = "") const {
        std::lock_guard lock(m_Mutex);
        int count = 0;
        for (const auto& message : m_Messages)
            if (message.level == level && message.text.find(text) != std::string::npos)
                ++count;
        return count;
    }

private:
    // Mutable so that the const Count can lock it.
    mutable std::mutex m_Mutex;
    std::vector<Engine::LogMessage> m_Messages;
    // Declared last, so that the mutex and the list already exist when the constructor registers
    // the listener that uses them.
    Engine::Log::ListenerId m_Id;
};

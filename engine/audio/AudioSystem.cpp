/*
 * Owns the backend that players take their voices from, and swaps the silent one for the sound
 * device at most once. Players keep the backend they were made with, so the swap has to come
 * before them.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"

#include <stdexcept>

namespace Engine {

AudioSystem::AudioSystem(MainLoop& loop) : m_Backend(std::make_shared<NullAudioBackend>(loop.Clock())) {}

AudioSystem::~AudioSystem() {
    m_Backend->Shutdown();
}

bool AudioSystem::OpenDevice(const AudioDeviceSettings& settings) {
    if (m_DeviceOpen)
        return true;
    if (auto* silent = dynamic_cast<NullAudioBackend*>(m_Backend.get()); silent && silent->VoiceCount() > 0)
        throw std::logic_error("open the sound device before making audio players");
    try {
        // Opened before the silent backend is shut down: if this throws, m_Backend is still the
        // working silent one.
        auto device = MixerAudioBackend::Open(settings);
        m_Backend->Shutdown();
        m_Backend = std::move(device);
        m_DeviceOpen = true;
    } catch (const std::runtime_error& error) {
        Log::Warning(std::string("audio: ") + error.what() + "; the game plays silently");
    }
    return m_DeviceOpen;
}

} // namespace Engine

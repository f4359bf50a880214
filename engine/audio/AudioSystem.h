#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioDeviceSettings.h"

#include <memory>

namespace Engine {

class MainLoop;

// The per-loop sound output. It starts silent (time kept, nothing heard), which is what a
// headless run and every test wants; the app opens the device when it has a window. When the
// device cannot be opened the game stays silent, with one warning, and plays on.
class AudioSystem {
public:
    explicit AudioSystem(MainLoop& loop);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Switches to the sound device; returns whether it opened. Call it before making players:
    // throws std::logic_error when silent players exist (they could not follow).
    bool OpenDevice(const AudioDeviceSettings& settings = {});
    bool IsDeviceOpen() const { return m_DeviceOpen; }
    // Holds every sound and the music (the window was minimised) or lets them go on.
    void SetPaused(bool paused) { m_Backend->SetPaused(paused); }

    const std::shared_ptr<AudioBackend>& Backend() const { return m_Backend; }

private:
    std::shared_ptr<AudioBackend> m_Backend;
    bool m_DeviceOpen = false;
};

} // namespace Engine

/*
 * Imitates the timing of sound playback without a device. A voice notes the clock's time and a
 * duration when started, and compares them with the current time whenever it is asked whether it
 * plays, so nothing has to be updated per frame. Each voice shares ownership of the backend, which
 * keeps the voice count valid until the last voice is gone.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FrameClock.h"

#include <limits>

namespace Engine {

namespace {

class NullClipData final : public AudioClipData {
public:
    explicit NullClipData(const AudioBackend& owner) : AudioClipData(owner) {}

protected:
    bool Holds() const override { return true; }
};

} // namespace

class NullAudioVoice final : public AudioVoice {
public:
    explicit NullAudioVoice(std::shared_ptr<NullAudioBackend> backend) : m_Backend(std::move(backend)) {
        ++m_Backend->m_VoiceCount;
    }
    ~NullAudioVoice() override { --m_Backend->m_VoiceCount; }

    void Start(const AudioClip& clip, const AudioPlayback& playback) override {
        if (m_Backend->IsShutDown())
            return;
        m_Start = m_Backend->Now();
        // A 3 s clip at pitch 1.5 ends after 2 s; a loop never reaches its infinite end.
        m_Duration = playback.loop ? std::numeric_limits<double>::infinity() : clip.Length() / playback.pitch;
        m_Started = true;
    }
    void Stop() override { m_Started = false; }
    void SetVolume(float) override {}
    bool IsPlaying() const override {
        return m_Started && !m_Backend->IsShutDown() && m_Backend->Now() < m_Start + m_Duration;
    }

private:
    std::shared_ptr<NullAudioBackend> m_Backend;
    bool m_Started = false;
    double m_Start = 0;
    double m_Duration = 0;
};

NullAudioBackend::NullAudioBackend(const FrameClock& clock) : m_Clock(&clock) {}

std::unique_ptr<AudioVoice> NullAudioBackend::CreateVoice() {
    // shared_from_this needs the backend to be owned by a shared_ptr already.
    return std::make_unique<NullAudioVoice>(std::static_pointer_cast<NullAudioBackend>(shared_from_this()));
}

void NullAudioBackend::Shutdown() {
    // The null clock doubles as the shut-down flag, so the clock is not read after this.
    m_Clock = nullptr;
}

double NullAudioBackend::Now() const {
    return m_Clock ? m_Clock->UnscaledTime() : 0;
}

std::shared_ptr<AudioClipData> NullAudioBackend::Load(const AudioClip&) {
    return std::make_shared<NullClipData>(*this);
}

} // namespace Engine

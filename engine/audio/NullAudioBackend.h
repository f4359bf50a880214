#pragma once

#include "engine/audio/AudioBackend.h"

namespace Engine {

class FrameClock;

// Plays nothing but keeps time: a voice reports playing until its clip's length (divided by
// the pitch) has passed on the loop's unscaled clock. On the virtual clock that makes a
// headless run hear exactly the same "sound ended" moments every time.
class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(const FrameClock& clock);

    std::string_view Name() const override { return "silent"; }
    std::unique_ptr<AudioVoice> CreateVoice() override;
    void Shutdown() override;
    bool IsShutDown() const override { return m_Clock == nullptr; }
    // Nothing is heard either way; voices keep the clock's time so runs stay repeatable.
    void SetPaused(bool) override {}

    // Voices made and not yet destroyed.
    int VoiceCount() const { return m_VoiceCount; }
    // The unscaled time the voices measure against.
    double Now() const;

private:
    friend class NullAudioVoice;
    std::shared_ptr<AudioClipData> Load(const AudioClip& clip) override;

    const FrameClock* m_Clock;
    int m_VoiceCount = 0;
};

} // namespace Engine

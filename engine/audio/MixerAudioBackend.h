#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioDeviceSettings.h"

#include <memory>
#include <vector>

namespace Engine {

class MixerClipData;
class MixerAudioVoice;

// The sound device through SDL_mixer. Clips that decompress on load become chunks played on
// mixing channels (more channels are made when all are busy); streaming clips are music, of
// which the mixer plays one at a time, so a second streaming voice takes the stream over.
// No mixer callback is used: which voice owns a channel is decided here on the main thread,
// and a voice asks the mixer whether its channel still plays.
class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the device; throws std::runtime_error with SDL's reason when it cannot, and
    // std::logic_error when a mixer backend is open already (the mixer is one per process).
    static std::shared_ptr<MixerAudioBackend> Open(const AudioDeviceSettings& settings);
    ~MixerAudioBackend() override;

    std::string_view Name() const override { return "SDL_mixer"; }
    std::unique_ptr<AudioVoice> CreateVoice() override;
    void Shutdown() override;
    bool IsShutDown() const override { return !m_Open; }
    void SetPaused(bool paused) override;

private:
    friend class MixerAudioVoice;
    friend class MixerClipData;

    explicit MixerAudioBackend(const AudioDeviceSettings& settings);
    std::shared_ptr<AudioClipData> Load(const AudioClip& clip) override;

    // Claims a free mixing channel for `voice`, making more channels when none is free.
    int ClaimChannel(const MixerAudioVoice* voice);
    bool OwnsChannel(const MixerAudioVoice* voice, int channel) const;
    void ReleaseChannel(const MixerAudioVoice* voice, int channel);

    bool m_Open = false;
    bool m_Paused = false;
    int m_DeviceChannels = 0;
    bool m_DeviceIsS16 = false;
    std::vector<const MixerAudioVoice*> m_ChannelOwners;
    const MixerAudioVoice* m_MusicOwner = nullptr;
    std::vector<std::weak_ptr<MixerClipData>> m_ClipData;
};

} // namespace Engine

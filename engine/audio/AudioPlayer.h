#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace Engine {

class AudioClip;
class AudioSystem;

// Plays one clip at a time: the music channel, the ambience channel, one pooled sound. The
// volume applies at once, also to a sound that is playing (that is how fades work); loop and
// pitch are read when Play starts. Main thread only.
class AudioPlayer {
public:
    static constexpr float MinPitch = 0.25f;
    static constexpr float MaxPitch = 4.0f;

    // A player on the current main loop's sound output.
    AudioPlayer();
    explicit AudioPlayer(AudioSystem& system);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
    // Stops what plays; the new clip starts with the next Play.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return m_Volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    float Pitch() const { return m_Pitch; }
    // Clamped to MinPitch..MaxPitch. Streaming clips always play at pitch 1.
    void SetPitch(float pitch);

    // The make-ready step for the clip; true when it can play. Play does it when needed.
    bool LoadAudioData();
    // Plays the clip from its beginning; a clip that cannot be made ready plays nothing.
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    std::shared_ptr<AudioBackend> m_Backend;
    std::unique_ptr<AudioVoice> m_Voice;
    std::shared_ptr<AudioClip> m_Clip;
    float m_Volume = 1;
    bool m_Loop = false;
    float m_Pitch = 1;
};

} // namespace Engine

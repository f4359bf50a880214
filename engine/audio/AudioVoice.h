#pragma once

#include "engine/audio/AudioPlayback.h"

namespace Engine {

class AudioClip;

// One sound being played by a backend: what an AudioPlayer drives.
class AudioVoice {
public:
    virtual ~AudioVoice() = default;

    // Plays `clip` from its beginning, stopping whatever this voice played before. The clip's
    // data has been made ready for this voice's backend.
    virtual void Start(const AudioClip& clip, const AudioPlayback& playback) = 0;
    virtual void Stop() = 0;
    virtual void SetVolume(float volume) = 0;
    // False once the clip has played to its end, was stopped, or its backend shut down.
    virtual bool IsPlaying() const = 0;
};

} // namespace Engine

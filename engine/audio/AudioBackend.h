#pragma once

#include "engine/audio/AudioClipData.h"
#include "engine/audio/AudioVoice.h"

#include <memory>
#include <string_view>

namespace Engine {

class AudioClip;

// Where sounds go: the sound device, or nowhere with the timing kept. Players and clips hold
// it by shared pointer, so one that outlives its main loop finds a shut-down backend that
// plays nothing, not a dangling one. Main thread only.
class AudioBackend : public std::enable_shared_from_this<AudioBackend> {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;

    // The make-ready step: prepares `clip`'s audio data for this backend unless it already is.
    // Returns whether it is ready; a failure is logged once per clip, not on every try.
    bool LoadAudioData(AudioClip& clip);

    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;

    // Stops every voice and releases every clip's data. Afterwards voices report not playing
    // and nothing can be made ready.
    virtual void Shutdown() = 0;
    virtual bool IsShutDown() const = 0;
    // Holds every voice where it is (a minimised window) or lets them go on; voices started
    // while paused wait too.
    virtual void SetPaused(bool paused) = 0;

protected:
    // Prepares the data; null after logging why it could not.
    virtual std::shared_ptr<AudioClipData> Load(const AudioClip& clip) = 0;
};

} // namespace Engine

/*
 * Loads a clip at most once per backend: data already held is reused, a remembered failure is not
 * retried, and a new result is stored in the clip.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace Engine {

bool AudioBackend::LoadAudioData(AudioClip& clip) {
    if (IsShutDown())
        return false;
    if (clip.DataFor(*this))
        return true;
    if (clip.m_FailedFor.lock().get() == this)
        return false;
    auto data = Load(clip);
    if (!data) {
        clip.m_FailedFor = weak_from_this();
        return false;
    }
    clip.m_Data = std::move(data);
    clip.m_FailedFor.reset();
    return true;
}

} // namespace Engine

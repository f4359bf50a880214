#include "engine/ui/ClipPlayback.h"

#include "engine/scene/GameObject.h"

namespace Engine {

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, GameObject& target) {
    m_Clip = std::move(clip);
    m_PlayTime = 0;
    m_Playing = m_Clip != nullptr;
    m_Fresh = true;
    if (m_Clip)
        m_Clip->Sample(target, 0);
}

void ClipPlayback::Advance(GameObject& target, float deltaTime, bool holdAtEnd) {
    if (!m_Playing)
        return;
    // A copy: an event may start another clip on this object while this one is still read.
    const std::shared_ptr<const AnimationClip> clip = m_Clip;
    const double from = m_Fresh ? -1.0 : m_PlayTime;
    m_Fresh = false;
    m_PlayTime += deltaTime;
    if (clip->wrapMode == WrapMode::Once && !holdAtEnd && m_PlayTime >= clip->Length()) {
        m_PlayTime = clip->Length();
        m_Playing = false;
    }
    const double to = m_PlayTime;
    clip->Sample(target, clip->ClipTime(to));
    clip->FireEvents(target, from, to);
}

} // namespace Engine

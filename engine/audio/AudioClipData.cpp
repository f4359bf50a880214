/*
 * Links clip data to its backend by a weak pointer, so the data stops being ready once that
 * backend is shut down or destroyed.
 */
#include "engine/audio/AudioClipData.h"

#include "engine/audio/AudioBackend.h"

namespace Engine {

AudioClipData::AudioClipData(const AudioBackend& owner)
    : m_OwnerIdentity(&owner), m_Owner(owner.weak_from_this()) {}

bool AudioClipData::Ready() const {
    auto owner = m_Owner.lock();
    return owner && !owner->IsShutDown() && Holds();
}

} // namespace Engine

#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldList.h"

namespace Engine {

// Audio clips load by key like the other assets. A component with a clip field holds a
// std::shared_ptr<AudioClip> (players make the clip's sound data ready) and includes this.
template <> inline constexpr bool IsAssetType<AudioClip> = true;

} // namespace Engine

#pragma once

#include "engine/assets/AudioClipAsset.h"

#include <memory>

namespace Engine {

// What a load of T hands back: a shared, read-only asset, except an audio clip, which players
// change as they make its sound data ready.
template <class T> struct AssetPointerOf { using type = std::shared_ptr<const T>; };
template <> struct AssetPointerOf<AudioClip> { using type = std::shared_ptr<AudioClip>; };
template <class T> using AssetPointer = typename AssetPointerOf<T>::type;

} // namespace Engine

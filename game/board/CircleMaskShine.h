#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class RawImage;
template <class Owner> class FieldList;
} // namespace Engine

namespace Tesselle {

// Drives a shine shader: every frame it hands `anitime` (which the object's animation moves)
// to the "_AniTime" property of `shineImage`'s material. Each raw image holds its own copy of
// its material, so two shines never share a phase.
class CircleMaskShine : public Engine::Component {
public:
    static constexpr const char* AniTimeProperty = "_AniTime";

    float anitime = 0;
    Engine::Ref<Engine::RawImage> shineImage;

    static void DeclareFields(Engine::FieldList<CircleMaskShine>& fields);

protected:
    void Update() override;
};

} // namespace Tesselle

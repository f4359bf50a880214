/*
 * Copies the animated value to the material on every update, so whatever moves the field needs no
 * call here; without an image nothing happens.
 */
#include "game/board/CircleMaskShine.h"

#include "engine/scene/FieldList.h"
#include "engine/ui/RawImage.h"

namespace Tesselle {

void CircleMaskShine::Update() {
    if (Engine::RawImage* image = shineImage.Get())
        image->SetMaterialFloat(AniTimeProperty, anitime);
}

void CircleMaskShine::DeclareFields(Engine::FieldList<CircleMaskShine>& fields) {
    fields.Add("anitime", &CircleMaskShine::anitime);
    fields.Add("shineImage", &CircleMaskShine::shineImage);
}

} // namespace Tesselle

/*
 * Checks that CircleMaskShine hands its animated time to the material of the image it is given,
 * frame by frame. A second image serves as a control, and destroying the first one shows that the
 * component copes with losing it.
 */
#include "game/board/CircleMaskShine.h"

#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>

namespace Tesselle {
namespace {

TEST(CircleMaskShineTest, EachFrameHandsTheAnimatedTimeToItsImagesOwnMaterial) {
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    Engine::GameObject* object = Engine::GameObject::Create("Shine");
    Engine::GameObject* picture = Engine::GameObject::Create("ShineImage", object);
    Engine::RawImage* image = picture->AddComponent<Engine::RawImage>();
    Engine::RawImage* other = Engine::GameObject::Create("OtherShine")->AddComponent<Engine::RawImage>();
    CircleMaskShine* shine = object->AddComponent<CircleMaskShine>();
    shine->shineImage = image;

    // Two different times are used so that a value handed over only in the first frame would fail.
    for (float time : {0.25f, 0.8f}) {
        shine->anitime = time;
        loop.RunFrame();
        EXPECT_FLOAT_EQ(image->GetMaterialFloat(CircleMaskShine::AniTimeProperty), time);
    }
    // This image was never given to the component, so finding the property here would mean that
    // the two images share a material.
    EXPECT_FALSE(other->GetMaterial().HasFloat(CircleMaskShine::AniTimeProperty));

    // Once its image is gone it leaves everything alone.
    Engine::Destroy(*picture);
    shine->anitime = 0.5f;
    loop.RunFrames(2);
    EXPECT_FALSE(shine->shineImage);
}

} // namespace
} // namespace Tesselle

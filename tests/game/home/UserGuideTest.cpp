/*
 * Checks how far the guide's finger image is shifted so that a given point of it, its tip, lands
 * on the spot where the image was placed.
 */
#include "game/home/UserGuide.h"

#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace Tesselle::UI::Game {
namespace {

TEST(UserGuideTest, TheFingerMovesSoThatItsTipRestsWhereItWasPlaced) {
    struct Case {
        Engine::Vector2 size;
        Engine::Vector2 tip;
        Engine::Vector2 scale;
        Engine::Vector2 moved;
    };
    // The tip is a fraction of the image, and the shift is (0.5 - tip) * size * scale on each
    // axis. For width 100 and tip 0.25 that is 25; at scale 2 with tip 1.0 it is -100. A centred
    // tip or an empty image gives no shift.
    const Case cases[] = {
        {{100, 200}, {0.25f, 1.0f}, {1, 1}, {25, -100}},
        {{100, 200}, {0.5f, 0.5f}, {1, 1}, {0, 0}},
        {{100, 200}, {1.0f, 0.0f}, {2, 2}, {-100, 200}},
        {{0, 0}, {0.3f, 0.9f}, {1, 1}, {0, 0}},
    };
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    Engine::GameObject* area = Engine::GameObject::Create("userGuideArea");
    UserGuide* guide = area->AddComponent<UserGuide>();
    Engine::GameObject* finger = Engine::GameObject::Create("Finger", area);
    guide->fingerImage = finger->AddComponent<Engine::Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.size.x << " x " << c.size.y << " tip " << c.tip.x << ", " << c.tip.y);
        finger->Transform().SetSizeDelta(c.size);
        finger->Transform().SetLocalScale(c.scale);
        guide->fingerTip = c.tip;
        const Engine::Vector2 placed(-120, 340);
        // Placed anew for each case, because the update moves the finger from where it stands and
        // shifts would otherwise add up.
        finger->Transform().SetLocalPosition(placed);
        guide->UpdateFingerPosition();
        EXPECT_EQ(finger->Transform().LocalPosition(), placed + c.moved);
    }
}

} // namespace
} // namespace Tesselle::UI::Game

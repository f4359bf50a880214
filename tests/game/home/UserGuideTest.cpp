#include "game/home/UserGuide.h"

#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace Tesselle::UI::Game {
namespace {

TEST(UserGuideTest, TheFingerMovesByItsSizeInWholeTens) {
    struct Case {
        Engine::Vector2 size;
        Engine::Vector2 moved;
    };
    const Case cases[] = {
        {{95, 130}, {90, -130}},
        {{100, 100}, {100, -100}},
        {{9.9f, 19.99f}, {0, -10}},
        {{0, 0}, {0, 0}},
    };
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    Engine::GameObject* area = Engine::GameObject::Create("userGuideArea");
    UserGuide* guide = area->AddComponent<UserGuide>();
    Engine::GameObject* finger = Engine::GameObject::Create("Finger", area);
    guide->fingerImage = finger->AddComponent<Engine::Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        finger->Transform().SetSizeDelta(c.size);
        const Engine::Vector2 placed(-120, 340);
        finger->Transform().SetLocalPosition(placed);
        guide->UpdateFingerPosition();
        EXPECT_EQ(finger->Transform().LocalPosition(), placed + c.moved);
    }
}

} // namespace
} // namespace Tesselle::UI::Game

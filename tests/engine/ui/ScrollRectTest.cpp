/*
 * Sends pointer input to a scroll view through the event system and checks where its content goes
 * while dragged, when released and at rest. The fixture builds a view of 400 over content of 1000,
 * so the content's y runs from 0 at the start to 600 at the end. Drag runs a frame after each
 * move, and the tests then run more frames to let gliding or springing finish. Inertia is switched
 * off where a test needs the drag's effect alone.
 */
#include "UiScene.h"

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace Engine {
namespace {

// A 400 × 400 scroll view over 1000 units of rows, scrolling vertically.
class ScrollRectTest : public UiScene {
protected:
    ScrollRectTest() {
        GameObject* view = MakeElement(canvas->GetGameObject(), "ScrollView", {}, {400, 400});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* rows = MakeElement(*view, "Content", {}, {400, 1000});
        content = &rows->Transform();
        // Anchors and pivot all sit at the top centre, so an anchored y of 0 means the top edges
        // meet and a growing y scrolls towards the bottom. The expected positions in the tests
        // rely on this.
        content->SetAnchorMin({0.5f, 1});
        content->SetAnchorMax({0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetDirections(false, true);
    }

    // Moves in equal steps, the last of which lands on `to`. The frame after each step gives the
    // movement a duration, from which a release speed can come. `steps` must be at least 1, or the
    // pointer goes from down to up with no move.
    void Drag(Vector2 from, Vector2 to, int steps = 5) {
        events.PointerDown(Screen(from));
        for (int i = 1; i <= steps; ++i) {
            events.PointerMove(Screen(from + (to - from) * (static_cast<float>(i) / steps)));
            loop.RunFrame();
        }
        // No frame runs after the release, so a caller sees the state at the moment of letting go.
        events.PointerUp(Screen(to));
    }

    // Initialized before the constructor body, which parents the view to it.
    Canvas* canvas = MakeCanvas("Canvas");
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentOnlyAlongItsDirections) {
    scroll->SetInertia(false);
    // The drag starts at the first step (30 up), so the content follows the other 120.
    Drag({0, 0}, {80, 150});
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 120));
    // Normalized positions run from 1 at the top to 0 at the bottom, so 120 of 600 gives 0.8.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 120.0f / 600, 1e-4f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEnd) {
    scroll->SetMovementType(MovementType::Clamped);
    scroll->SetInertia(false);
    Drag({0, 0}, {0, -150}); // pulls the top edge down, past the start
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    // Each drag loses its first step. This one moves 232 of its 290, and the next two 304 of their
    // 380 each, so the third is needed to get beyond 600 and meet the clamp.
    Drag({0, -100}, {0, 190});
    Drag({0, -190}, {0, 190});
    Drag({0, -190}, {0, 190});
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 600)) << "the bottom row at the bottom edge";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollRectTest, ElasticContentGivesWayLessThanThePullAndSpringsBack) {
    scroll->SetInertia(false);
    events.PointerDown(Screen({0, 0}));
    events.PointerMove(Screen({0, -10})); // the drag starts here
    events.PointerMove(Screen({0, -110}));
    // Read before any frame runs, so no spring has acted on it yet.
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100) << "resistance past the edge";
    events.PointerUp(Screen({0, -110}));
    loop.RunFrames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    world.TakeVisualChange();
    loop.RunFrame();
    EXPECT_FALSE(world.TakeVisualChange()) << "at rest it stops moving";
}

TEST_F(ScrollRectTest, LetGoItGlidesOnAndSlowsDown) {
    // Steps of 100, the first of which only starts the drag: the content is near 200 at release
    // and has about 400 left to glide.
    Drag({0, -150}, {0, 150}, 3);
    const float released = content->anchoredPosition().y;
    loop.RunFrames(5);
    const float glided = content->anchoredPosition().y;
    EXPECT_GT(glided, released);
    loop.RunFrames(600);
    // An exact comparison: the speed has to become zero, not merely very small.
    EXPECT_EQ(scroll->Velocity(), Vector2()) << "it comes to rest";
    EXPECT_LE(content->anchoredPosition().y, 600.5f);
}

TEST_F(ScrollRectTest, WithoutInertiaLetGoItStaysWhereTheDragLeftIt) {
    scroll->SetInertia(false);
    Drag({0, -150}, {0, 150}, 3);
    const Vector2 released = content->anchoredPosition();
    loop.RunFrames(30);
    EXPECT_EQ(content->anchoredPosition(), released);
    EXPECT_EQ(scroll->Velocity(), Vector2());
}

// Flung hard toward the bottom end from near it: elastic content glides past the end and
// springs back, clamped content stops there; both end at rest on the end itself.
struct FlingCase {
    // Names the case both in printed parameters and in the test's own name.
    const char* name;
    MovementType type;
    bool overshoots;
    // GoogleTest finds this by argument-dependent lookup; without it the parameter would be
    // printed as raw bytes.
    friend void PrintTo(const FlingCase& c, std::ostream* out) { *out << c.name; }
};

class ScrollRectFlingTest : public ScrollRectTest, public ::testing::WithParamInterface<FlingCase> {};

TEST_P(ScrollRectFlingTest, FlungPastTheEndItComesToRestOnTheEnd) {
    scroll->SetMovementType(GetParam().type);
    // Starts at y 300. The drag adds about 100, so the fling has some 200 to go.
    scroll->SetVerticalNormalizedPosition(0.5f);
    std::vector<Vector2> reported;
    // Added after the starting position is set, so that jump is not among the reports.
    scroll->onValueChanged.AddListener([&reported](Vector2 position) { reported.push_back(position); });
    Drag({0, -100}, {0, 100}, 2);
    ASSERT_GT(scroll->Velocity().y, 0) << "the drag's speed carries on";
    float furthest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        loop.RunFrame();
        // Sampled on each frame because the overshoot is gone again by the time the content rests.
        furthest = std::max(furthest, content->anchoredPosition().y);
    }
    // The half unit of slack keeps rounding at the end from counting as an overshoot.
    EXPECT_EQ(furthest > 600.5f, GetParam().overshoots) << furthest;
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
    EXPECT_EQ(scroll->Velocity(), Vector2());

    // Every move was reported with the position it led to, and a still frame reports nothing.
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 0, 1e-4f);
    const std::size_t count = reported.size();
    loop.RunFrames(5);
    EXPECT_EQ(reported.size(), count);
}

// The lambda ends the test names with Elastic and Clamped in place of 0 and 1.
INSTANTIATE_TEST_SUITE_P(MovementTypes, ScrollRectFlingTest,
                         ::testing::Values(FlingCase{"Elastic", MovementType::Elastic, true},
                                           FlingCase{"Clamped", MovementType::Clamped, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollRectTest, NormalizedPositionsMoveTheContent) {
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    // The position is (1 − value) × 600, so one half gives 300.
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
}

} // namespace
} // namespace Engine

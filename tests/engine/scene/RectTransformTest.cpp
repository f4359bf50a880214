/*
 * Checks how a rectangle is placed from its anchors, pivot, anchored position and size delta, and
 * how that placement reacts to its parent. Most tests hang children on one panel of known size,
 * centred on the world origin, so expected numbers can be worked out by hand. Others cover moving
 * to a new parent with or without keeping the world position, the order of siblings, conversion of
 * points between spaces and the flag that tells the world something visible changed.
 */
#include "engine/scene/RectTransform.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Engine {
namespace {

// Absorbs float rounding in computed positions; rects are compared exactly.
constexpr float Tolerance = 1e-3f;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
}

class RectTransformTest : public ::testing::Test {
protected:
    // A 400 × 200 panel with its pivot at its centre, at the world origin.
    RectTransformTest() { panel->Transform().SetSizeDelta({400, 200}); }

    MainLoop loop{ClockKind::Virtual};
    World& world = loop.Service<World>();
    // Declared last so that loop and world exist when it is created; the constructor body then
    // sizes it.
    GameObject* panel = GameObject::Create("Panel");
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        // Measured from the rectangle's own pivot: with pivot (0, 1) and size 40 × 40 it starts at
        // (0, -40).
        Rect rect;
        // Measured from the parent's pivot, here the centre of the panel.
        Vector2 localPosition;
    };
    // The size is the span between the anchors plus sizeDelta: "stretched" gives 400 - 20 = 380 by
    // 200 - 10 = 190, starting at -190, -95 for a centred pivot. The position starts from the
    // anchor point: the top-left corner lies at (-200, 100), and adding (5, -5) gives (-195, 95).
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {50, 30},
         {-25, -15, 50, 30},
         {10, 20}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {40, 40}, {0, -40, 40, 40}, {-195, 95}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {0, 0}},
        {"stretched across", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {0, 60}, {-200, 0, 400, 60}, {0, 0}},
    };
    for (const Case& c : cases) {
        GameObject* child = GameObject::Create(c.name, panel);
        RectTransform& t = child->Transform();
        t.SetAnchorMin(c.anchorMin);
        t.SetAnchorMax(c.anchorMax);
        t.SetPivot(c.pivot);
        t.SetAnchoredPosition(c.anchoredPosition);
        t.SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(t.rect(), c.rect) << c.name;
        ExpectNear(t.LocalPosition(), c.localPosition, c.name);
    }
}

TEST_F(RectTransformTest, AParentThatGrowsMovesAndStretchesItsAnchoredChildren) {
    GameObject* child = GameObject::Create("Child", panel);
    RectTransform& t = child->Transform();
    t.SetAnchorMin({0, 0});
    t.SetAnchorMax({1, 0});
    t.SetPivot({0.5f, 0});
    t.SetSizeDelta({0, 50});
    ExpectNear(t.Position(), {0, -100}, "bottom edge of the panel");
    // The panel grows around its centred pivot, so its bottom edge moves from -100 to -200. The
    // child spans the full width with a zero sizeDelta and becomes 600 wide, though none of its
    // own values were touched.
    panel->Transform().SetSizeDelta({600, 400});
    ExpectNear(t.Position(), {0, -200}, "the cached placement follows the parent");
    EXPECT_EQ(t.rect().width, 600);
}

TEST_F(RectTransformTest, SetParentKeepingTheWorldPositionLeavesItUnchanged) {
    struct Case {
        const char* name;
        Vector2 parentPosition;
        float parentRotation;
        Vector2 parentScale;
        Vector2 parentPivot;
    };
    const Case cases[] = {
        {"moved", {120, -40}, 0, {1, 1}, {0.5f, 0.5f}},
        {"rotated and scaled", {-30, 75}, 30, {2, 0.5f}, {0.5f, 0.5f}},
        {"pivot at a corner", {10, 10}, -90, {1.5f, 1.5f}, {0, 1}},
    };
    for (const Case& c : cases) {
        GameObject* target = GameObject::Create(std::string("Target ") + c.name);
        RectTransform& parent = target->Transform();
        parent.SetSizeDelta({300, 300});
        parent.SetPivot(c.parentPivot);
        parent.SetAnchoredPosition(c.parentPosition);
        parent.SetLocalRotation(c.parentRotation);
        parent.SetLocalScale(c.parentScale);

        GameObject* moving = GameObject::Create("Moving", panel);
        RectTransform& t = moving->Transform();
        // Anchored to the parent's top-right corner, so the child starts at (200, 100) + (-30,
        // -20) = (170, 80). A parent of another size and pivot puts that corner elsewhere, so the
        // anchored position has to be worked out anew.
        t.SetAnchorMin({1, 1});
        t.SetAnchorMax({1, 1});
        t.SetAnchoredPosition({-30, -20});
        t.SetLocalRotation(15);
        const Vector2 world = t.Position();
        const float rotation = t.Rotation();
        const Vector2 corner = t.WorldCorners()[2];

        t.SetParent(&parent, true);
        EXPECT_EQ(t.Parent(), &parent) << c.name;
        ExpectNear(t.Position(), world, c.name);
        EXPECT_NEAR(t.Rotation(), rotation, 1e-2f) << c.name;
        // Under a rotated parent with unequal scale the child's shape is skewed, so its corners
        // cannot be restored by position, rotation and scale; there just the pivot's position and
        // the rotation are compared.
        if (c.parentScale.x == c.parentScale.y)
            ExpectNear(t.WorldCorners()[2], corner, c.name); // the whole rectangle stays put
    }
}

TEST_F(RectTransformTest, SetParentWithoutKeepingTheWorldPositionKeepsTheLocalValues) {
    GameObject* target = GameObject::Create("Target");
    target->Transform().SetAnchoredPosition({500, 0});
    GameObject* moving = GameObject::Create("Moving", panel);
    moving->Transform().SetAnchoredPosition({10, 10});
    // The same anchored position now counts from the new parent, so the world x becomes 500 + 10 =
    // 510.
    moving->Transform().SetParent(&target->Transform(), false);
    ExpectNear(moving->Transform().anchoredPosition(), {10, 10}, "local");
    ExpectNear(moving->Transform().Position(), {510, 10}, "world");
}

TEST_F(RectTransformTest, RefusesToMakeAnObjectItsOwnDescendant) {
    GameObject* child = GameObject::Create("Child", panel);
    EXPECT_THROW(panel->Transform().SetParent(&child->Transform()), std::invalid_argument);
    EXPECT_THROW(panel->Transform().SetParent(&panel->Transform()), std::invalid_argument);
    // A refused SetParent leaves the tree as it was.
    EXPECT_EQ(child->Parent(), panel);
}

TEST_F(RectTransformTest, SiblingOrderFollowsSetSiblingIndexAndSetAsLastSibling) {
    GameObject* a = GameObject::Create("A", panel);
    GameObject* b = GameObject::Create("B", panel);
    GameObject* c = GameObject::Create("C", panel);
    // The order becomes B, C, A.
    a->Transform().SetAsLastSibling();
    EXPECT_EQ(panel->Child(0), b);
    EXPECT_EQ(panel->Child(2), a);
    // Now C, B, A, with B in the middle.
    c->Transform().SetAsFirstSibling();
    EXPECT_EQ(panel->Child(0), c);
    EXPECT_EQ(b->Transform().GetSiblingIndex(), 1u);
    // Takes A from index 2 to 1 and pushes B to the end: C, A, B.
    a->Transform().SetSiblingIndex(1);
    EXPECT_EQ(panel->Child(1), a);
}

TEST_F(RectTransformTest, TransformPointsBetweenLocalAndWorldSpace) {
    RectTransform& t = panel->Transform();
    t.SetAnchoredPosition({100, 50});
    t.SetLocalRotation(90);
    t.SetLocalScale({2, 2});
    // Scale applies first, then rotation, then position: (10, 0) becomes (20, 0), then (0, 20),
    // then (100, 70).
    ExpectNear(t.TransformPoint({10, 0}), {100, 70}, "rotated a quarter turn, doubled");
    ExpectNear(t.InverseTransformPoint({100, 70}), {10, 0}, "and back");
}

TEST_F(RectTransformTest, ChangesMarkTheWorldVisiblyChangedOnlyWhenAValueChanges) {
    // Clears the mark left by the fixture's own setup, which would hide the result of the next
    // call.
    world.TakeVisualChange();
    panel->Transform().SetSizeDelta({400, 200});
    EXPECT_FALSE(world.TakeVisualChange());
    panel->Transform().SetSizeDelta({401, 200});
    EXPECT_TRUE(world.TakeVisualChange());
    // Taking the change also resets it, so a second call finds nothing.
    EXPECT_FALSE(world.TakeVisualChange());
}

} // namespace
} // namespace Engine

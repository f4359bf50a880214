/*
 * Checks that a Ref stops leading to its object once that object is destroyed, whether directly,
 * along with a parent or with its whole loop. A dead or empty Ref tests false, and going through
 * it throws DeadRefError. The memory itself is released at a later frame, so some tests run a
 * frame after Destroy to probe the Ref when the object is really gone, while others use the raw
 * pointer before that.
 */
#include "engine/scene/Ref.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/DeadRefError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Engine {
namespace {

class Marker : public Component {};

class RefTest : public ::testing::Test {
protected:
    MainLoop loop{ClockKind::Virtual};
    World& world = loop.Service<World>();
};

TEST_F(RefTest, DestroyingAParentEmptiesEveryRefIntoItsSubtreeButNoOther) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    GameObject* grandchild = GameObject::Create("Grandchild", child);
    GameObject* sibling = GameObject::Create("Sibling");
    // The sibling lies outside the destroyed subtree and must keep its Ref.
    Ref<GameObject> parentRef = parent, childRef = child, grandchildRef = grandchild, siblingRef = sibling;
    Ref<Marker> markerRef = grandchild->AddComponent<Marker>();
    Ref<RectTransform> transformRef = &child->Transform();
    // A tween on the grandchild, bound to it the way every tween on an object is.
    int writesAfterDestroy = 0;
    bool destroyed = false;
    Tween move = TweenRunner::Current().To(
        grandchild->Transform(), &RectTransform::anchoredPosition,
        [&](RectTransform& moving, Vector2 value) {
            writesAfterDestroy += destroyed ? 1 : 0;
            moving.SetAnchoredPosition(value);
        },
        Vector2(100, 0), 1.0);
    // Five frames leave the one-second tween unfinished, so Destroy meets it while it is still
    // running.
    loop.RunFrames(5);
    ASSERT_TRUE(move.IsPlaying());

    Destroy(*parent);
    // Set after Destroy has returned, so the counter covers writes from the frames that follow.
    destroyed = true;
    loop.RunFrames(5);

    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchildRef);
    EXPECT_FALSE(markerRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_FALSE(move.IsActive()) << "the tween died with its target";
    EXPECT_EQ(writesAfterDestroy, 0);
    ASSERT_TRUE(siblingRef);
    EXPECT_EQ(siblingRef->Name(), "Sibling");
}

TEST_F(RefTest, UsingADeadRefThrowsInsteadOfTouchingFreedMemory) {
    Ref<GameObject> ref = GameObject::Create("Gone");
    Destroy(*ref);
    loop.RunFrame(); // the memory is gone now
    EXPECT_THROW(ref->Name(), DeadRefError);
    EXPECT_THROW(*ref, DeadRefError);
    // A Ref that was never assigned fails in the same way as one whose object died.
    Ref<GameObject> empty;
    EXPECT_THROW(empty->Name(), DeadRefError);
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(RefTest, ADestroyedObjectCanNeitherBeMovedNorTakeChildren) {
    GameObject* gone = GameObject::Create("Gone");
    GameObject* other = GameObject::Create("Other");
    Destroy(*gone);
    // No frame has run since Destroy, so gone can still be dereferenced. The move is refused in
    // both directions, and so is creating a child under it.
    EXPECT_THROW(gone->Transform().SetParent(&other->Transform()), std::logic_error);
    EXPECT_THROW(other->Transform().SetParent(&gone->Transform()), std::logic_error);
    EXPECT_THROW(GameObject::Create("Orphan", gone), std::logic_error);
    EXPECT_EQ(other->Parent(), nullptr);
}

TEST_F(RefTest, ARefDoesNotFollowANewObjectIntoTheSameSlot) {
    Ref<GameObject> old = GameObject::Create("Old");
    Destroy(*old);
    loop.RunFrame();
    // Made after the frame that released the old object, so it may take over the same place; the
    // old Ref must neither revive nor compare equal.
    Ref<GameObject> fresh = GameObject::Create("Fresh");
    EXPECT_FALSE(old);
    EXPECT_FALSE(old == fresh);
}

TEST_F(RefTest, ConvertsBetweenComponentTypes) {
    GameObject* object = GameObject::Create("A");
    Ref<Marker> marker = object->AddComponent<Marker>();
    // Widening to the base type is implicit; narrowing needs As, which gives an empty Ref when the
    // type does not match.
    Ref<Component> component = marker;
    EXPECT_EQ(component.Get(), marker.Get());
    EXPECT_EQ(component.As<Marker>().Get(), marker.Get());
    EXPECT_FALSE(component.As<RectTransform>());
}

TEST_F(RefTest, RefsOutliveTheirLoopSafely) {
    Ref<GameObject> survivor;
    {
        // Create uses this inner loop although the fixture's loop is alive too, so the object dies
        // at the closing brace. Testing the Ref afterwards must work without the loop that held
        // its object.
        MainLoop inner(ClockKind::Virtual);
        survivor = GameObject::Create("Inner");
        EXPECT_TRUE(survivor);
    }
    EXPECT_FALSE(survivor);
}

} // namespace
} // namespace Engine

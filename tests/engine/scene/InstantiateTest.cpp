/*
 * Checks what a copy of an object tree refers to: a Ref into the copied tree leads to the matching
 * copy, while a Ref to an object outside it keeps its target. The tests hang a component with
 * several kinds of Ref on a small tree, copy the tree and compare both sides. Fields travel by way
 * of DeclareFields, and the component type must be registered with the loop's ComponentRegistry
 * before the copy, or Instantiate throws.
 */
#include "engine/scene/Instantiate.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

// A component with references of every shape: to an object, to a component, in a list.
class Linker : public Component {
public:
    Ref<GameObject> target;
    Ref<Linker> peer;
    std::vector<Ref<GameObject>> list;
    int count = 0;
    // Has no entry in DeclareFields, so the copy keeps this 0 although the original is set to 5.
    int notDeclared = 0;
    bool awakeSawPeer = false;

    static void DeclareFields(FieldList<Linker>& fields) {
        fields.Add("target", &Linker::target);
        fields.Add("peer", &Linker::peer);
        fields.Add("list", &Linker::list);
        fields.Add("count", &Linker::count);
    }

protected:
    // Looks through the peer into a field of another object, so it yields true only if both
    // objects were filled before this hook ran. The bool test must come first, because using an
    // empty Ref throws.
    void Awake() override { awakeSawPeer = static_cast<bool>(peer) && peer->count == 7; }
};

class Unregistered : public Component {};

class InstantiateTest : public ::testing::Test {
protected:
    InstantiateTest() { loop.Service<ComponentRegistry>().Register<Linker>("Linker"); }

    MainLoop loop{ClockKind::Virtual};
    // Refers to a service owned by loop, so loop has to stay declared before it.
    World& world = loop.Service<World>();
};

TEST_F(InstantiateTest, ReferencesIntoTheOriginalPointIntoTheCopyAndOthersStay) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = GameObject::Create("Item");
    GameObject* icon = GameObject::Create("Icon", original);
    GameObject* label = GameObject::Create("Label", icon);
    label->Transform().SetAnchoredPosition({3, 4});
    label->SetActive(false);
    Linker* rootLinker = original->AddComponent<Linker>();
    Linker* labelLinker = label->AddComponent<Linker>();
    rootLinker->target = icon;
    rootLinker->peer = labelLinker;
    // Mixes a descendant, an outsider and the copied root itself; the copy must hold copyLabel,
    // outside and copy, in the same order.
    rootLinker->list = {label, outside, original};
    rootLinker->notDeclared = 5;
    labelLinker->peer = rootLinker;
    labelLinker->target = outside;
    // Set on the root's component alone. The label's count stays 0, so the root copy's Awake
    // compares 0 with 7 and leaves awakeSawPeer false.
    rootLinker->count = 7;

    GameObject* parent = GameObject::Create("Parent");
    GameObject* copy = Instantiate(*original, parent);

    ASSERT_EQ(copy->Parent(), parent);
    GameObject* copyIcon = copy->FindChild("Icon");
    GameObject* copyLabel = copy->FindChild("Icon/Label");
    ASSERT_NE(copyLabel, nullptr);
    EXPECT_FALSE(copyLabel->ActiveSelf());
    EXPECT_EQ(copyLabel->Transform().anchoredPosition(), Vector2(3, 4));
    auto* copyLinker = copy->GetComponent<Linker>();
    auto* copyLabelLinker = copyLabel->GetComponent<Linker>();
    ASSERT_NE(copyLinker, rootLinker);
    EXPECT_EQ(copyLinker->target.Get(), copyIcon);
    EXPECT_EQ(copyLinker->peer.Get(), copyLabelLinker);
    EXPECT_EQ(copyLinker->list, (std::vector<Ref<GameObject>>{copyLabel, outside, copy}));
    EXPECT_EQ(copyLabelLinker->peer.Get(), copyLinker);
    EXPECT_EQ(copyLabelLinker->target.Get(), outside) << "a reference outside the original is kept";
    EXPECT_EQ(copyLinker->count, 7);
    EXPECT_EQ(copyLinker->notDeclared, 0) << "only declared fields are copied";
    EXPECT_FALSE(copyLinker->awakeSawPeer) << "the peer's copy is inactive, but its fields were in place";
}

TEST_F(InstantiateTest, AwakeOfTheCopySeesEveryFieldOfEveryCopiedObject) {
    GameObject* original = GameObject::Create("Pair");
    GameObject* second = GameObject::Create("Second", original);
    Linker* first = original->AddComponent<Linker>();
    Linker* other = second->AddComponent<Linker>();
    first->peer = other;
    other->count = 7;
    GameObject* copy = Instantiate(*original);
    // The flag is not a declared field, so a true here was set by the copy's own Awake and not
    // carried over.
    EXPECT_TRUE(copy->GetComponent<Linker>()->awakeSawPeer);
    // Without a parent argument the copy becomes part of the active scene.
    EXPECT_EQ(copy->GetScene(), &world.ActiveScene());
}

TEST_F(InstantiateTest, InstantiatingAComponentReturnsItsCounterpartInTheCopy) {
    GameObject* original = GameObject::Create("Original");
    Linker* linker = GameObject::Create("Inner", original)->AddComponent<Linker>();
    Linker* copied = Instantiate(*linker);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, linker);
    EXPECT_EQ(copied->GetGameObject().Name(), "Inner") << "the component's own object is copied";
    // The copy does not join the original's parent, which is why that parent still counts one
    // child below.
    EXPECT_EQ(copied->GetGameObject().Parent(), nullptr);
    EXPECT_EQ(original->ChildCount(), 1u);
}

TEST_F(InstantiateTest, AnUnregisteredComponentTypeCannotBeCopied) {
    GameObject* original = GameObject::Create("Original");
    original->AddComponent<Unregistered>();
    try {
        Instantiate(*original);
        FAIL() << "expected an error";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("Unregistered"), std::string::npos) << error.what();
    }
    // The one root is the original itself.
    EXPECT_EQ(world.ActiveScene().RootCount(), 1u) << "nothing half-made is left behind";
}

} // namespace
} // namespace Engine

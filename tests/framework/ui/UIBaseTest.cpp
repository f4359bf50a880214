/*
 * Checks the base UI element on its own, without pages or a manager: how it reports its end, and
 * how it stops a running routine. Destroying the object tells the listeners of onDestroyEvent at
 * once, while a task from WaitForClose completes on the following frame.
 */
#include "framework/ui/UIBase.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/task/Waits.h"

#include <gtest/gtest.h>

#include <vector>

namespace KorvoFramework::UI {
namespace {

class UIBaseTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the loop exists before World::Get runs
    // for the line below.
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Engine::World& world = Engine::World::Get();

    UIBase* MakeElement(const char* name) { return Engine::GameObject::Create(name)->AddComponent<UIBase>(); }
};

TEST_F(UIBaseTest, WaitForCloseFinishesWhenTheObjectIsDestroyedDirectly) {
    UIBase* element = MakeElement("Item");
    std::vector<UIBase*> told;
    element->onDestroyEvent.AddListener([&](UIBase* gone) { told.push_back(gone); });
    Engine::Task<void> waiting = element->WaitForClose();
    loop.RunFrames(3);
    EXPECT_FALSE(waiting.IsCompleted());
    Engine::Destroy(element->GetGameObject());
    EXPECT_EQ(told, std::vector<UIBase*>{element});
    loop.RunFrame();
    EXPECT_TRUE(waiting.IsCompleted());
}

TEST_F(UIBaseTest, CloseDestroysTheObjectAndMarksItClosed) {
    UIBase* element = MakeElement("Item");
    Engine::Ref<UIBase> ref(element);
    bool closedWhenTold = false;
    // Read inside the callback, because the closed flag must already be set when listeners hear of
    // the end.
    element->onDestroyEvent.AddListener([&](UIBase* gone) { closedWhenTold = gone->IsClosed(); });
    element->Close();
    EXPECT_TRUE(closedWhenTold);
    EXPECT_FALSE(ref);
    // Inactive objects are searched too, so an element that was merely switched off would be found
    // and fail the test.
    EXPECT_EQ(world.Find("Item", Engine::IncludeInactive::Yes), nullptr);
}

// Never returns by itself, so the count stands still only if the routine is stopped. The int it
// points to must outlive it.
Engine::Task<void> CountFrames(int* frames) {
    for (;;) {
        co_await Engine::NextFrame();
        ++*frames;
    }
}

TEST_F(UIBaseTest, StopRoutineAndResetStopsARunningRoutine) {
    UIBase* element = MakeElement("Item");
    int frames = 0;
    Engine::Task<void> routine = CountFrames(&frames);
    loop.RunFrames(2);
    element->StopRoutineAndReset(routine);
    EXPECT_FALSE(routine.Valid());
    // Two more frames would bring the count to 4 if the routine were still alive.
    loop.RunFrames(2);
    EXPECT_EQ(frames, 2);
    element->StopRoutineAndReset(routine); // an empty one is left alone
    EXPECT_FALSE(routine.Valid());
}

} // namespace
} // namespace KorvoFramework::UI

/*
 * Drives the queue of text animations frame by frame on a virtual clock and checks what is on
 * screen, in which order and for how long. Requests enter through Play, or through the waiting
 * calls that return a task; the controller plays them one at a time. An object is active under the
 * Default canvas while it plays and is parked, inactive, under the Hidden canvas afterwards.
 * RunQueue records the first state and IsParked checks the second.
 */
#include "game/board/TextAnimationController.h"

#include "engine/core/MainLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "framework/ui/FrameworkUIComponents.h"
#include "framework/ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tesselle {
namespace {

using KorvoFramework::UI::E_UILayer;
using KorvoFramework::UI::UIManager;

const std::string Five = "Game/TextAnimations/AnimationComboFive0US";
const std::string Six = "Game/TextAnimations/AnimationComboSix0US";
const std::string Seven = "Game/TextAnimations/AnimationComboSeven0US";
const std::string Goal = "Game/TextAnimations/GoalcompletionUS";
// The clip name, passed as the second argument of Play; the three combo templates share it.
const std::string Combo = "AnimationCombo";

// One stretch of frames in which the same request was on screen.
struct Shown {
    std::string path;
    int frames;
};

class TextAnimationControllerTest : public ::testing::Test {
protected:
    // Fills the component registry before a test first asks for the controller or a canvas.
    TextAnimationControllerTest() {
        auto& registry = m_Loop.Service<Engine::ComponentRegistry>();
        Engine::RegisterUiComponents(registry);
        KorvoFramework::UI::RegisterFrameworkUIComponents(registry);
    }

    TextAnimationController& Controller() { return *TextAnimationController::Instance(); }
    Engine::RectTransform& Canvas(E_UILayer layer) {
        return UIManager::Instance()->GetCanvas(layer)->Transform();
    }

    // Runs frames until nothing is queued, noting what was on screen and for how long; a
    // playing request whose object is not active under the Default canvas is a failure.
    std::vector<Shown> RunQueue(int maxFrames = 1200) {
        std::vector<Shown> shown;
        // The frame limit turns a queue that never drains into a failed check below instead of an
        // endless loop.
        for (int frame = 0; frame < maxFrames && Controller().QueuedCount() > 0; ++frame) {
            m_Loop.RunFrame();
            const TextAnimationController::AniInfo* playing = Controller().PlayingAniInfo();
            // Requests can be queued while none is playing; such frames are not counted for any of
            // them.
            if (!playing)
                continue;
            Engine::GameObject* object = playing->obj.Get();
            EXPECT_TRUE(object && object->ActiveInHierarchy() &&
                        object->Transform().Parent() == &Canvas(E_UILayer::Default))
                << playing->path << " is not on screen while it plays";
            // Only a change of path opens a new entry, so the same animation played twice in a row
            // would merge into one. The test for that case compares AniInfo pointers instead.
            if (shown.empty() || shown.back().path != playing->path)
                shown.push_back({playing->path, 0});
            ++shown.back().frames;
        }
        EXPECT_EQ(Controller().QueuedCount(), 0u) << "the queue did not drain";
        return shown;
    }

    // Parked means still cached, switched off itself rather than through a parent, and moved to
    // the Hidden canvas. A path with no cached object returns false.
    bool IsParked(const std::string& path) {
        Engine::GameObject* object = Controller().CachedObject(path);
        return object && !object->ActiveSelf() && object->Transform().Parent() == &Canvas(E_UILayer::Hidden);
    }

    Engine::MainLoop m_Loop{Engine::ClockKind::Virtual};
};

TEST_F(TextAnimationControllerTest, RequestsOfOneFramePlayInOrderAndStopLastCutsTheOneOnScreen) {
    TextAnimationController& controller = Controller();
    // No frame runs between these calls, so nothing is on screen yet for the stop flag to cut, and
    // all three requests stay in the queue.
    controller.Play(Five, Combo, true);
    controller.Play(Six, Combo, true);
    controller.Play(Seven, Combo, true);
    std::vector<Shown> shown = RunQueue();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].path, Five);
    EXPECT_EQ(shown[1].path, Six);
    EXPECT_EQ(shown[2].path, Seven);
    for (const Shown& s : shown)
        EXPECT_GE(s.frames, 70) << s.path << " plays its whole clip, over a second";
    EXPECT_TRUE(IsParked(Five) && IsParked(Six) && IsParked(Seven));

    // Now with the six-combo on screen, a goal request cuts it; the seven-combo queued before
    // the goal still comes first.
    controller.Play(Five, Combo, true);
    controller.Play(Six, Combo, false);
    controller.Play(Seven, Combo, false);
    m_Loop.RunUntil([&] { return controller.PlayingAniInfo() && controller.PlayingAniInfo()->path == Six; },
                    300);
    // A clip lasts at least 70 frames, as checked above, so ten frames in, the six-combo is still
    // well short of its own end.
    m_Loop.RunFrames(10);
    controller.Play(Goal, "Goalcompletion", true);
    // Checked before another frame runs: the cut takes effect inside Play itself.
    EXPECT_EQ(controller.PlayingAniInfo(), nullptr);
    EXPECT_TRUE(IsParked(Six)) << "hidden at once";
    shown = RunQueue();
    // The six-combo does not come back after the cut, so just two entries remain.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].path, Seven);
    EXPECT_EQ(shown[1].path, Goal);
}

TEST_F(TextAnimationControllerTest, TheSameAnimationTwicePlaysTwiceOnOneObject) {
    TextAnimationController& controller = Controller();
    controller.Play(Five, Combo, false);
    m_Loop.RunUntil([&] { return controller.PlayingAniInfo() != nullptr; }, 60);
    ASSERT_NE(controller.PlayingAniInfo(), nullptr);
    Engine::GameObject* first = controller.PlayingAniInfo()->obj.Get();
    // Queued while the first play is still on screen, so the second has to wait and then take over
    // the same object.
    controller.Play(Five, Combo, false);

    int plays = 0;
    const TextAnimationController::AniInfo* previous = nullptr;
    for (int frame = 0; frame < 600 && controller.QueuedCount() > 0; ++frame) {
        // Read before the frame runs, so the play that is already on screen counts as the first.
        const TextAnimationController::AniInfo* playing = controller.PlayingAniInfo();
        if (playing && playing != previous) {
            ++plays;
            EXPECT_EQ(playing->obj.Get(), first);
        }
        // Null is stored as well, so after a gap the next play is counted even if its AniInfo has
        // the same address as the last.
        previous = playing;
        m_Loop.RunFrame();
    }
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(controller.CachedObject(Five), first);
    int copies = 0;
    Engine::World::Get().ForEachObject(
        [&](Engine::GameObject& object) {
            copies += object.Name() == "AnimationComboFive0US";
            return true;
        },
        Engine::IncludeInactive::Yes);
    // Inactive objects are included because the finished animation is switched off by now and
    // would otherwise be missed.
    EXPECT_EQ(copies, 1);
}

TEST_F(TextAnimationControllerTest, AMissingTemplateOrClipIsSkippedAndTheQueueGoesOn) {
    TextAnimationController& controller = Controller();
    // These tasks are kept in locals because a request leaves the queue when its task is dropped.
    Engine::Task<void> missingTemplate =
        controller.WaitForTextAnimationFinish("Game/TextAnimations/NoSuchAnimation", Combo, false);
    Engine::Task<void> missingClip = controller.WaitForTextAnimationFinish(Five, "NoSuchClip", false);
    controller.Play(Six, Combo, false);
    Engine::Task<void> all = controller.WaitForAllTextAnimationFinish();
    std::vector<Shown> shown = RunQueue();
    EXPECT_TRUE(missingTemplate.IsCompleted() && !missingTemplate.IsFaulted());
    EXPECT_TRUE(missingClip.IsCompleted() && !missingClip.IsFaulted());
    ASSERT_FALSE(shown.empty());
    // Only the last entry is compared, so it does not matter whether the request without a clip
    // was on screen for a moment before it.
    EXPECT_EQ(shown.back().path, Six);
    EXPECT_TRUE(IsParked(Five)) << "the object without the clip is put away";
    // The wait for the whole queue gets one more frame after the queue has emptied before it must
    // be complete.
    m_Loop.RunFrame();
    EXPECT_TRUE(all.IsCompleted());
}

TEST_F(TextAnimationControllerTest, ARequestDroppedByItsOwnerLeavesTheQueue) {
    TextAnimationController& controller = Controller();
    Engine::Task<void> owned = controller.WaitForTextAnimationFinish(Five, Combo, false);
    controller.Play(Six, Combo, false);
    m_Loop.RunUntil([&] { return controller.PlayingAniInfo() != nullptr; }, 60);
    ASSERT_EQ(controller.PlayingAniInfo()->path, Five);
    owned = {}; // the page that awaited it closed
    // No frame has run since the task was dropped, so dropping it must hide the object at once.
    // The object itself stays cached.
    EXPECT_FALSE(controller.CachedObject(Five)->ActiveSelf());
    std::vector<Shown> shown = RunQueue();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].path, Six);
}

} // namespace
} // namespace Tesselle

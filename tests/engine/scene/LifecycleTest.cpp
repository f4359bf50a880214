/*
 * Pins down when component hooks run, and in which order, through activation, frames, disabling
 * and destruction. A recorder component appends each hook it overrides to one log held by the
 * fixture, so calls on several objects can be compared as a single list. Objects are set up
 * inactive, given their log and tag, and then activated, because activation runs hooks that write
 * at once. Tests step the frames by hand and clear the log between steps.
 */
#include "engine/core/MainLoop.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Writes every hook it receives into a shared log as "<tag>.<hook>".
class Recorder : public Component {
public:
    // Must be set before the object becomes active: Write uses it without a null check, and Awake
    // is the first hook to call it.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    bool throwInUpdate = false;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        // Logged before the throw, so a failing Update still leaves its entry.
        Write("Update");
        if (throwInUpdate)
            throw std::runtime_error("update failed");
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* hook) { log->push_back(tag + "." + hook); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // Deactivates the object first, so that the recorder's hooks wait for the test to activate it.
    Recorder* AddTo(GameObject& object, std::string tag) {
        // The object is still inactive on return, so the caller has to activate it. Further calls
        // for the same object add more recorders to it.
        object.SetActive(false);
        auto* recorder = object.AddComponent<Recorder>();
        recorder->log = &log;
        recorder->tag = std::move(tag);
        return recorder;
    }

    MainLoop loop{ClockKind::Virtual};
    World& world = loop.Service<World>();
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFramesAndDestruction) {
    GameObject* object = GameObject::Create("A");
    AddTo(*object, "a");
    object->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    log.clear();
    // The first frame gives Start, Update and LateUpdate, the second just Update and LateUpdate,
    // which makes five entries.
    loop.RunFrames(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));

    log.clear();
    // Both closing hooks run inside this call, without waiting for a frame; the frame run
    // afterwards adds nothing.
    Destroy(*object);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    log.clear();
    loop.RunFrame();
    EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, AnInactiveParentHoldsBackItsChildrenUntilActivated) {
    GameObject* parent = GameObject::Create("Parent");
    AddTo(*parent, "parent");
    GameObject* child = GameObject::Create("Child", parent);
    AddTo(*child, "child");
    child->SetActive(true);
    EXPECT_TRUE(log.empty()) << "a child of an inactive parent is not active in the hierarchy";
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    // Each object finishes Awake and OnEnable before the next one begins, parent ahead of child.
    parent->SetActive(true);
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));

    log.clear();
    parent->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable"}));
    log.clear();
    loop.RunFrame();
    EXPECT_TRUE(log.empty()) << "inactive objects neither start nor update";
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"parent.OnEnable", "child.OnEnable"})) << "Awake runs only once";
}

TEST_F(LifecycleTest, StartWaitsForTheFirstFrameInWhichTheComponentIsEnabled) {
    GameObject* object = GameObject::Create("A");
    Recorder* recorder = AddTo(*object, "a");
    object->SetActive(true);
    // Awake and OnEnable have already run by now, so disabling gives OnDisable, and the frame that
    // follows runs neither Start nor Update.
    recorder->SetEnabled(false);
    loop.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));

    log.clear();
    recorder->SetEnabled(true);
    loop.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsMadeDuringAnUpdateStartOnTheNextFrame) {
    class Spawner : public Component {
    public:
        std::vector<std::string>* log = nullptr;

    protected:
        void Update() override {
            if (spawned)
                return;
            // Set before anything is made, so the second frame's Update returns early and adds no
            // second recorder to the log.
            spawned = true;
            GameObject* made = GameObject::Create("Spawned");
            // Holds back Awake until log and tag are filled in; SetActive(true) below then runs it
            // in the middle of this Update.
            made->SetActive(false);
            auto* recorder = made->AddComponent<Recorder>();
            recorder->log = log;
            recorder->tag = "spawned";
            made->SetActive(true);
        }
        bool spawned = false;
    };
    GameObject::Create("Spawner")->AddComponent<Spawner>()->log = &log;
    loop.RunFrame();
    // The new object wakes within the running frame, but its Start, Update and LateUpdate are all
    // left to the next one.
    EXPECT_EQ(log, (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable"}));
    log.clear();
    loop.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, AHookThatThrowsIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> errors;
    // This level is shared by the whole process, so it is set back to LogLevel::Log at the end of
    // the frame under test.
    Log::SetStderrLevel(LogLevel::Exception);
    auto listener = Log::AddListener(ListenerThread::MainOnly, [&](const LogMessage& message) {
        if (message.level == LogLevel::Exception)
            errors.push_back(message.text);
    });
    GameObject* object = GameObject::Create("A");
    // Both recorders sit on the same object, so b's entries show that a's exception does not stop
    // the other components of that object.
    AddTo(*object, "a")->throwInUpdate = true;
    AddTo(*object, "b");
    object->SetActive(true);
    loop.RunFrame();
    // The listener writes to the local errors by reference and must be gone before that vector is.
    Log::RemoveListener(listener);
    Log::SetStderrLevel(LogLevel::Log);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("update failed"), std::string::npos);
    EXPECT_EQ(log.back(), "b.LateUpdate");
}

TEST_F(LifecycleTest, DestroyRunsChildrenHooksFirstAndFreesMemoryOnlyAtTheNextFrame) {
    GameObject* parent = GameObject::Create("Parent");
    AddTo(*parent, "parent");
    GameObject* child = GameObject::Create("Child", parent);
    AddTo(*child, "child");
    child->SetActive(true);
    parent->SetActive(true);
    log.clear();

    // The two hooks travel in opposite directions: OnDisable goes from parent to child, and once
    // that is done OnDestroy goes from child to parent.
    world.Destroy(*parent);
    EXPECT_EQ(log, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable", "child.OnDestroy",
                                             "parent.OnDestroy"}));
    EXPECT_EQ(world.Find("Parent", IncludeInactive::Yes), nullptr) << "it left the hierarchy at once";
    // Reading through the raw pointer is valid here because no frame has run since Destroy.
    EXPECT_TRUE(child->IsDestroyed()) << "the memory is still there until the next frame";
    EXPECT_EQ(world.ActiveScene().RootCount(), 0u);
    world.Destroy(*parent); // twice is harmless
    // Still the four entries of the first call, so no hook ran a second time.
    EXPECT_EQ(log.size(), 4u);
}

} // namespace
} // namespace Engine

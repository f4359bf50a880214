/*
 * Checks a component that acts as the one instance of its type in the scene: it is made or adopted
 * on access, kept across scene loads, and not replaced within the same loop once destroyed. Radio
 * reports from its own hooks whether the accessor finds it, and the tests compare those reports
 * with the object's fate in the world. The fixture gives each test a fresh loop, so a destroyed
 * instance in one test does not block the next.
 */
#include "framework/core/SceneSingleton.h"
#include "framework/core/ModuleController.h"

#include "engine/scene/Instantiate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KorvoFramework {
namespace {

std::vector<std::string> events;

class Radio : public SceneSingleton<Radio> {
protected:
    // Reaching the accessor from Awake must find this very component, not make another.
    void Awake() override {
        // The component that became the instance reports the first text; a second Radio gets a
        // pointer to the other one and reports itself a stranger.
        events.push_back(Instance() == this ? "awake as instance" : "awake as stranger");
    }
    // By the time the hook runs the accessor already answers null, so what it releases
    // cannot be reached again through Instance().
    void OnSingletonDestory() override {
        events.push_back(Instance() ? "destroyed, still the instance" : "singleton destroyed");
    }
};

class Loader : public ModuleController<Loader> {
public:
    void OnGameStart() override { events.push_back("game start"); }
};

class SceneSingletonTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    // Must stay above world: members are initialised in declaration order, and World::Get() is
    // called while the fixture is built.
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Engine::World& world = Engine::World::Get();

    // Counts inactive objects too, so a duplicate cannot hide by being switched off.
    std::size_t RadioCount() { return world.FindObjectsOfType<Radio>(Engine::IncludeInactive::Yes).size(); }
};

TEST_F(SceneSingletonTest, FirstAccessMakesOnePersistentObjectNamedAfterTheType) {
    Radio* radio = Radio::Instance();
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(Radio::Instance(), radio);
    EXPECT_EQ(radio->GetGameObject().Name(), "(singleton) " + Engine::TypeName(typeid(Radio)));
    EXPECT_EQ(radio->GetGameObject().GetScene(), &world.PersistentScene());
    EXPECT_EQ(RadioCount(), 1u);
    EXPECT_EQ(events, std::vector<std::string>{"awake as instance"});
}

TEST_F(SceneSingletonTest, AComponentAlreadyInTheSceneIsTakenAndSurvivesSceneLoads) {
    Engine::GameObject* placed = Engine::GameObject::Create("PlacedRadio");
    Radio* existing = placed->AddComponent<Radio>();
    EXPECT_EQ(Radio::Instance(), existing);
    EXPECT_EQ(RadioCount(), 1u);
    // The next scene brings no roots of its own, so a Radio found afterwards can only be the one
    // placed before the load.
    world.LoadScene("Next", [] { return std::vector<std::unique_ptr<Engine::GameObject>>{}; });
    EXPECT_EQ(Radio::Instance(), existing);
    EXPECT_EQ(existing->GetGameObject().Name(), "PlacedRadio");
}

TEST_F(SceneSingletonTest, AfterItsObjectIsDestroyedTheAccessorAnswersNull) {
    Radio* radio = Radio::Instance();
    Engine::Destroy(radio->GetGameObject());
    EXPECT_EQ(Radio::Instance(), nullptr);
    // Counted after the call to Instance() above, so an object made by that call would show up
    // here.
    EXPECT_EQ(RadioCount(), 0u) << "no new object is made at exit";
    EXPECT_EQ(events, (std::vector<std::string>{"awake as instance", "singleton destroyed"}));
}

TEST_F(SceneSingletonTest, DestroyingAnotherComponentOfTheTypeLeavesTheInstance) {
    Radio* radio = Radio::Instance();
    Engine::GameObject* stray = Engine::GameObject::Create("Stray");
    stray->AddComponent<Radio>();
    Engine::Destroy(*stray);
    EXPECT_EQ(Radio::Instance(), radio);
    // No "singleton destroyed" entry: the hook is not run for a component that was not the
    // instance.
    EXPECT_EQ(events, (std::vector<std::string>{"awake as instance", "awake as stranger"}));
}

TEST_F(SceneSingletonTest, AModuleControllerIsASceneSingletonWithAStartHook) {
    Loader::Instance()->OnGameStart();
    EXPECT_EQ(Loader::Instance(), world.FindObjectOfType<Loader>());
    // The single entry comes from the direct call above; getting the instance does not run the
    // start hook by itself.
    EXPECT_EQ(events, std::vector<std::string>{"game start"});
}

TEST(SceneSingletonLoopTest, EachLoopHasItsOwnInstance) {
    {
        Engine::MainLoop loop{Engine::ClockKind::Virtual};
        // Leaves the first loop in its "already destroyed" state, to show that this state ends
        // with the loop and the next one can make a new Radio.
        Engine::Destroy(Radio::Instance()->GetGameObject());
        EXPECT_EQ(Radio::Instance(), nullptr);
    }
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    EXPECT_NE(Radio::Instance(), nullptr);
}

} // namespace
} // namespace KorvoFramework

/*
 * Loads scene files and checks the effect on the world: a scene that exists replaces the current
 * objects except those marked to persist, while a missing one leaves them alone and logs a warning
 * with its path. Each load is awaited before the world is examined.
 */
#include "AssetFixture.h"

#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

class SceneLoadTest : public AssetFixture {};

TEST_F(SceneLoadTest, ASceneFileReplacesTheLoadedSceneAndKeepsThePersistentObjects) {
    std::vector<std::string> loaded;
    world.sceneLoaded.AddListener([&](Scene& scene) { loaded.push_back(scene.Name()); });
    GameObject* survivor = GameObject::Create("UIRoot");
    world.DontDestroyOnLoad(*survivor);
    // Held by a Ref, which turns false once its object is destroyed; a raw pointer could not be
    // asked that after the load.
    Ref<GameObject> before = GameObject::Create("Old");

    Await(assets.LoadSceneAsync("Assets/Tests/Scenes/TestScene.scene"));

    EXPECT_EQ(world.ActiveSceneName(), "TestScene");
    // Comparing the whole list also catches a second notification for the same load.
    EXPECT_EQ(loaded, std::vector<std::string>{"TestScene"});
    EXPECT_FALSE(before);
    EXPECT_EQ(world.Find("UIRoot"), survivor);
    // References between roots point at the loaded objects, and every root was there when
    // the first one woke.
    Camera* camera = Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    auto* canvas = world.FindObjectOfType<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->WorldCamera(), camera);
    auto* probe = world.FindObjectOfType<SceneProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->pageWasThere);

    // Loading it again gives fresh objects.
    Ref<Camera> first = camera;
    Await(assets.LoadSceneAsync("Assets/Tests/Scenes/TestScene.scene"));
    // The old Ref is tested instead of comparing addresses, since a new camera could be allocated
    // where the old one was.
    EXPECT_FALSE(first);
    EXPECT_NE(Camera::Main(world), nullptr);
}

TEST_F(SceneLoadTest, AMissingSceneLeavesTheLoadedOneInPlace) {
    GameObject::Create("Stays");
    Await(assets.LoadSceneAsync("Assets/Tests/Scenes/Nowhere.scene"));
    EXPECT_NE(world.Find("Stays"), nullptr);
    EXPECT_TRUE(warnings.Contains("Assets/Tests/Scenes/Nowhere.scene"));
}

} // namespace
} // namespace Engine

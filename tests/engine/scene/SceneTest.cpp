/*
 * Checks how the world swaps scenes, looks up objects and components, picks the main camera and
 * treats detached objects. A scene is loaded through a function that builds its roots and hands
 * over their ownership; the old scene goes only if that function succeeds. Objects marked with
 * DontDestroyOnLoad survive the swap. Lookups skip inactive objects unless told otherwise, and
 * objects from NewObject stay out of lookups until the world takes them over.
 */
#include "engine/core/MainLoop.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

class Tag : public Component {};

class SceneTest : public ::testing::Test {
protected:
    // A scene built from scratch: the roots the loader would hand over, detached.
    void Load(const std::string& name, std::vector<std::string> rootNames) {
        // The builder runs inside this call, so capturing rootNames by reference is fine.
        world.LoadScene(name, [&] {
            std::vector<std::unique_ptr<GameObject>> roots;
            for (const std::string& root : rootNames)
                roots.push_back(world.NewObject(root));
            return roots;
        });
    }

    MainLoop loop{ClockKind::Virtual};
    World& world = loop.Service<World>();
};

TEST_F(SceneTest, LoadingASceneReplacesTheLoadedObjectsButKeepsThePersistentOnes) {
    std::vector<std::string> events;
    world.sceneUnloaded.AddListener([&](const std::string& name) { events.push_back("unloaded " + name); });
    // Reads the root count during the event, which shows that the new roots are already in place
    // when listeners are told.
    world.sceneLoaded.AddListener([&](Scene& scene) {
        events.push_back("loaded " + scene.Name() + " with " + std::to_string(scene.RootCount()) + " roots");
    });
    Load("Boot", {"Loading", "Camera"});
    Ref<GameObject> loading = world.Find("Loading");
    GameObject* uiRoot = GameObject::Create("UIRoot");
    GameObject* canvas = GameObject::Create("Canvas_Default", uiRoot);
    world.DontDestroyOnLoad(*canvas); // takes its root along
    Ref<GameObject> persistent = uiRoot;

    Load("GameScene", {"UIGamePage"});

    EXPECT_EQ(world.ActiveSceneName(), "GameScene");
    // The Ref tells that the object is gone; a raw pointer could not be tested here.
    EXPECT_FALSE(loading) << "objects of the old scene are destroyed";
    ASSERT_TRUE(persistent);
    EXPECT_EQ(world.Find("UIRoot/Canvas_Default"), canvas);
    EXPECT_NE(world.Find("UIGamePage"), nullptr);
    // The world starts with a scene named Untitled, so even the first load reports an unload.
    // GameScene counts one root, because the persistent UIRoot is not among its own.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Untitled", "loaded Boot with 2 roots",
                                                "unloaded Boot", "loaded GameScene with 1 roots"}));
}

TEST_F(SceneTest, AFailedBuildLeavesTheSceneAsItWas) {
    Load("Boot", {"Loading"});
    EXPECT_THROW(world.LoadScene("Broken",
                                 []() -> std::vector<std::unique_ptr<GameObject>> {
                                     throw std::runtime_error("no such scene");
                                 }),
                 std::runtime_error);
    // The builder threw before anything was replaced, so both the name and the objects of the old
    // scene remain.
    EXPECT_EQ(world.ActiveSceneName(), "Boot");
    EXPECT_NE(world.Find("Loading"), nullptr);
}

TEST_F(SceneTest, FindsByNameByPathAndByComponentType) {
    GameObject* root = GameObject::Create("Root");
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* hidden = GameObject::Create("Hidden", panel);
    GameObject* icon = GameObject::Create("Icon", panel);
    hidden->AddComponent<Tag>();
    Tag* iconTag = icon->AddComponent<Tag>();
    hidden->SetActive(false);

    struct Case {
        const char* query;
        IncludeInactive inactive;
        GameObject* expected;
    };
    // A query without a slash matches a name at any depth, while one with a slash is followed from
    // a root; a leading slash changes nothing.
    const Case cases[] = {
        {"Icon", IncludeInactive::No, icon},
        {"Root/Panel/Icon", IncludeInactive::No, icon},
        {"/Root/Panel", IncludeInactive::No, panel},
        {"Hidden", IncludeInactive::No, nullptr},
        {"Hidden", IncludeInactive::Yes, hidden},
        {"Root/Panel/Hidden", IncludeInactive::Yes, hidden},
        {"Panel/Icon", IncludeInactive::No, nullptr}, // a path starts at a root
        {"Root/Nothing", IncludeInactive::Yes, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world.Find(c.query, c.inactive), c.expected) << c.query;

    // Hidden comes before Icon in the tree and has a Tag as well, but it is inactive and passed
    // over.
    EXPECT_EQ(world.FindObjectOfType<Tag>(), iconTag);
    EXPECT_EQ(world.FindObjectsOfType<Tag>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Tag>(IncludeInactive::Yes).size(), 2u);
    EXPECT_EQ(root->GetComponentInChildren<Tag>(), iconTag);
    EXPECT_EQ(icon->Path(), "Root/Panel/Icon");
    EXPECT_EQ(root->FindChild("Panel/Hidden"), hidden);
}

TEST_F(SceneTest, TheMainCameraIsTheFirstEnabledOneAndMapsScreenToWorld) {
    EXPECT_EQ(Camera::Main(world), nullptr);
    GameObject* off = GameObject::Create("Off");
    // Created first and yet not chosen, since a disabled camera does not count as the main one.
    off->AddComponent<Camera>()->SetEnabled(false);
    GameObject* object = GameObject::Create("Main Camera");
    Camera* camera = object->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), camera);

    // The default camera makes world units pixels of the 720 × 1280 screen, centred.
    EXPECT_EQ(camera->WorldToScreenPoint({0, 0}), Vector2(360, 640));
    object->Transform().SetPosition({100, 0});
    // The size is half the visible height, so 640 units now fill 1280 pixels, two pixels to a
    // unit.
    camera->SetOrthographicSize(320);
    // The camera sits at x = 100, so that x maps to the middle, 360; 320 units up gives 640 + 320
    // * 2 = 1280.
    EXPECT_EQ(camera->WorldToScreenPoint({100, 320}), Vector2(360, 1280));
    // The screen's origin is its bottom-left corner: 360 / 2 = 180 units left of the camera and
    // 640 / 2 = 320 below it.
    EXPECT_EQ(camera->ScreenToWorldPoint({0, 0}), Vector2(100 - 180, -320));
}

TEST_F(SceneTest, TemplatesStayOutOfTheSceneAndAreNeverActive) {
    // The unique_ptr keeps ownership here; the object has not been handed to the world.
    std::unique_ptr<GameObject> templ = world.NewObject("Template");
    EXPECT_TRUE(templ->IsTemplate());
    EXPECT_FALSE(templ->ActiveInHierarchy());
    EXPECT_EQ(world.Find("Template", IncludeInactive::Yes), nullptr);
    GameObject* live = GameObject::Create("Live");
    EXPECT_THROW(templ->Transform().SetParent(&live->Transform()), std::logic_error);
    // A template can neither move under a live object nor receive a child through Adopt.
    EXPECT_THROW(world.Adopt(world.NewObject("Child"), templ.get()), std::logic_error);
}

} // namespace
} // namespace Engine

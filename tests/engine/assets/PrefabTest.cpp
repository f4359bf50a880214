/*
 * Checks what a prefab file turns into: objects whose references stay within their own copy, with
 * sprites, layout, animation and wired buttons in place. Most tests load the worked example from
 * the assets README and instantiate it under the canvas that the fixture builds. The others cover
 * how long a prefab stays loaded, and which faults in a file stop the load and which only leave a
 * field empty.
 */
#include "AssetFixture.h"

#include "engine/assets/AssetFormatError.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/JsonFile.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ParticleSystem.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace Engine {
namespace {

constexpr const char* ExampleKey = "Assets/Tests/Prefabs/RewardPanel.prefab";

class PrefabTest : public AssetFixture {
protected:
    // The base constructor has run by now, so the loop, the world and the registered components
    // exist. The camera and the raycaster are there for the test that clicks at a point on the
    // screen.
    PrefabTest() {
        GameObject* canvasObject = GameObject::Create("Canvas");
        Canvas* canvas = canvasObject->AddComponent<Canvas>();
        canvas->SetWorldCamera(GameObject::Create("Main Camera")->AddComponent<Camera>());
        canvasObject->AddComponent<CanvasScaler>();
        canvasObject->AddComponent<GraphicRaycaster>();
        parent = canvasObject;
    }

    GameObject* parent = nullptr;
};

TEST_F(PrefabTest, TheReadmeExampleInstantiatesWithItsReferencesPointingIntoEachCopy) {
    std::shared_ptr<const Prefab> prefab = Await(assets.LoadAsync<Prefab>(ExampleKey));
    ASSERT_NE(prefab, nullptr);
    GameObject* first = prefab->Instantiate(parent);
    GameObject* second = prefab->Instantiate(parent);
    second->Transform().SetAnchoredPosition({0, 450}); // apart, so that each can be clicked
    loop.RunFrame();

    for (GameObject* copy : {first, second}) {
        auto* view = copy->GetComponent<RewardPanelView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->title.Get(), copy->FindChild("Title")->GetComponent<Text>());
        // Addresses are compared, not names: both copies have a Buttons/Close, and a reference
        // into the wrong copy would look right by name.
        EXPECT_EQ(&view->closeButton->GetGameObject(), copy->FindChild("Buttons/Close"));
        ASSERT_EQ(view->stars.size(), 2u);
        EXPECT_EQ(&view->stars[1]->GetGameObject(), copy->FindChild("Stars/Star2"));
        EXPECT_EQ(&view->closeIcon->GetGameObject(), copy->FindChild("Buttons/Close/Icon"));
        EXPECT_FALSE(view->closeIcon->GetGameObject().ActiveSelf());
        EXPECT_EQ(view->reward, 3);
        // The other prefab is a template outside the copy: the same one for both.
        ASSERT_TRUE(view->burstTemplate);
        EXPECT_TRUE(view->burstTemplate->IsTemplate());
        EXPECT_NE(view->burstTemplate->GetComponent<ParticleSystem>(), nullptr);
    }
    EXPECT_EQ(first->GetComponent<RewardPanelView>()->burstTemplate,
              second->GetComponent<RewardPanelView>()->burstTemplate);

    // The button's wired call reaches the panel of its own copy only.
    auto* firstView = first->GetComponent<RewardPanelView>();
    auto* secondView = second->GetComponent<RewardPanelView>();
    EventSystem& events = loop.Service<EventSystem>();
    // The click is given as a screen point and has to find its button. Had the copies overlapped,
    // it could not tell which one was meant, hence the move above.
    events.Click(EventSystem::ScreenPointOf(second->FindChild("Buttons/Close")->Transform()));
    EXPECT_EQ(firstView->closeClicks, 0);
    EXPECT_EQ(secondView->closeClicks, 1);
}

TEST_F(PrefabTest, TheReadmeExampleCarriesItsAssetsLayoutAndAnimation) {
    std::shared_ptr<const Prefab> prefab = Await(assets.LoadAsync<Prefab>(ExampleKey));
    GameObject* panel = prefab->Instantiate(parent);
    auto* background = panel->GetComponent<Image>();
    ASSERT_NE(background->GetSprite(), nullptr);
    EXPECT_EQ(background->GetSprite()->rect, (Rect{0, 0, 48, 32}));
    EXPECT_EQ(background->GetSprite()->border.left, 12) << "from panel.png.json";
    EXPECT_EQ(background->Type(), ImageType::Sliced);
    auto star = panel->FindChild("Stars/Star2")->GetComponent<Image>();
    ASSERT_NE(star->GetSprite(), nullptr);
    EXPECT_EQ(star->GetSprite()->name, "star");
    EXPECT_EQ(star->GetColor(), Color(1, 1, 1, 128 / 255.0f));
    EXPECT_EQ(panel->FindChild("Title")->GetComponent<Text>()->PlainText(), "Won 3 coins");

    auto* animation = panel->GetComponent<Animation>();
    EXPECT_TRUE(animation->IsPlaying("Open"));
    // No frame has run since Instantiate, so the opening pose must be applied at once; otherwise
    // the panel would show at full size first.
    EXPECT_EQ(panel->Transform().LocalScale(), Vector2(0.5f, 0.5f));
    // Enough frames for the opening to end. The list comparison below also proves that the event
    // came exactly once.
    loop.RunFrames(12);
    EXPECT_EQ(panel->Transform().LocalScale(), Vector2(1, 1));
    EXPECT_EQ(panel->GetComponent<RewardPanelView>()->animationEvents, std::vector<std::string>{"OnOpened"});

    // The row laid out from its padding: 20 in from the left, 8 down from the top.
    const RectTransform& first = panel->FindChild("Stars/Star1")->Transform();
    const Rect row = first.Parent()->rect();
    // Local position plus rect().x is the star's left edge in the row's coordinates; taking away
    // the row's own left edge leaves the inset. Heights grow upwards, so the next check takes the
    // star's top edge, y plus height, from the row's.
    EXPECT_NEAR(first.LocalPosition().x + first.rect().x - row.x, 20, 1e-3f);
    EXPECT_NEAR(row.y + row.height - (first.LocalPosition().y + first.rect().y + first.rect().height), 8,
                1e-3f);
    const RectTransform& second = panel->FindChild("Stars/Star2")->Transform();
    EXPECT_NEAR(second.LocalPosition().x - first.LocalPosition().x, 74, 1e-3f);
}

TEST_F(PrefabTest, TheReadmeShowsExactlyTheFileTheTestsLoad) {
    std::ifstream in(AssetRoot::SourceTree() / "README.md");
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string marker = "<!-- example: Tests/Prefabs/RewardPanel.prefab -->\n```json\n";
    const std::size_t start = readme.find(marker);
    ASSERT_NE(start, std::string::npos) << "the worked example is marked in assets/README.md";
    // The marker includes the opening fence and its line break, so the body starts at the first
    // character of the JSON and runs to the next fence.
    const std::size_t body = start + marker.size();
    const std::string shown = readme.substr(body, readme.find("```", body) - body);
    // Parsed values are compared, so indentation and line breaks may differ between the README and
    // the file.
    EXPECT_EQ(JsonValue::parse(shown),
              ReadJsonFile(AssetRoot::SourceTree() / "Tests/Prefabs/RewardPanel.prefab"));
}

TEST_F(PrefabTest, AnInstanceKeepsItsPrefabAndItsTemplatesLoaded) {
    GameObject* panel = nullptr;
    {
        std::shared_ptr<const Prefab> prefab = Await(assets.LoadAsync<Prefab>(ExampleKey));
        panel = prefab->Instantiate(parent);
        // Gives back the load, and the end of the block drops the test's own pointer. From here
        // the copy alone keeps the prefab and its templates loaded.
        assets.Release(prefab);
    }
    auto* view = panel->GetComponent<RewardPanelView>();
    ASSERT_TRUE(view->burstTemplate) << "nobody holds the prefab but its copy";
    GameObject* burst = Instantiate(*view->burstTemplate);
    EXPECT_TRUE(burst->GetComponent<ParticleSystem>()->IsPlaying());
    // Taken before the panel is destroyed, because view goes with it. A Ref turns false when its
    // object is gone, which is how the unloading shows. The burst made above is not destroyed
    // here, so it does not hold the prefab.
    Ref<GameObject> templ = view->burstTemplate;
    Destroy(*panel);
    loop.RunFrame();
    EXPECT_FALSE(templ) << "with its last copy gone, the prefab is unloaded";
}

TEST_F(PrefabTest, MalformedFilesAreErrorsNamingTheFileAndThePlace) {
    struct Case {
        const char* key;
        const char* file;
        const char* position;
        const char* message;
    };
    // The position takes one of three forms: line and column for text that is not JSON, a JSON
    // pointer for a wrong value, and empty for a cycle, which has no single place. For example,
    // /children/0/components/0/fontSize is the fontSize of the first component on the first child.
    const Case cases[] = {
        {"Assets/Tests/Broken/Syntax.prefab", "Syntax.prefab", "4:28", "unexpected string literal"},
        {"Assets/Tests/Broken/UnknownField.prefab", "UnknownField.prefab", "/components/0/colour",
         "unknown field colour"},
        {"Assets/Tests/Broken/WrongType.prefab", "WrongType.prefab", "/children/0/components/0/fontSize",
         "expected a number"},
        {"Assets/Tests/Broken/UnknownType.prefab", "UnknownType.prefab", "/components/1/type",
         "unknown component type Sparkle"},
        {"Assets/Tests/Broken/MissingPath.prefab", "MissingPath.prefab", "/components/1/targetGraphic",
         "no object at path \"Nowhere\""},
        {"Assets/Tests/Broken/CycleA.prefab", "CycleA.prefab", "", "refers to itself"},
    };
    for (const Case& c : cases) {
        Task<std::shared_ptr<const Prefab>> load = assets.LoadAsync<Prefab>(c.key);
        loop.RunFrame();
        // Needed before the try block: a load that succeeded would never reach the catch, and its
        // checks would be skipped without a failure.
        ASSERT_TRUE(load.IsFaulted()) << c.key;
        try {
            load.GetResult();
        } catch (const AssetFormatError& error) {
            // Only the end of the path is known here, so the file is searched for its name, while
            // the position must match exactly.
            EXPECT_NE(error.File().find(c.file), std::string::npos) << error.what();
            EXPECT_EQ(error.Position(), c.position) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// A missing asset is milder than a reference to a missing object, which fails the load: the prefab
// still loads and can be used. The warning names the sprite's key, so the gap can be traced.
TEST_F(PrefabTest, AMissingSpriteLeavesItsFieldEmptyWithAWarningNamingIt) {
    std::shared_ptr<const Prefab> prefab =
        Await(assets.LoadAsync<Prefab>("Assets/Tests/Prefabs/MissingSprite.prefab"));
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->Root().GetComponent<Image>()->GetSprite(), nullptr);
    EXPECT_TRUE(warnings.Contains("Assets/Tests/Sprites/nothing-here.png"));
}

} // namespace
} // namespace Engine

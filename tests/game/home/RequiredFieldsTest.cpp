/*
 * Proves that a game template lacking a required reference fails to instantiate with an error that
 * names the spot. Each case reads a real scene or prefab file, finds a component in its JSON,
 * erases one field in memory and builds a prefab from the result. The pointer and root name noted
 * during the search are then compared with those in the error, so FindComponent must form its
 * paths the way the engine does.
 */
#include "engine/assets/AssetSystem.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabBuilder.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/startup/GameComponents.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

namespace Tesselle::UI::Game {
namespace {

struct RequiredCase {
    const char* name;
    const char* file; // under the asset folder
    const char* component;
    const char* field;
};

// A component's fields in a template file, its JSON pointer as the template's errors name it
// (in a scene, from the component's root object), and the name of that root.
struct FoundComponent {
    // Points into the JSON passed to the search, so it is valid only as long as that document
    // lives; null means nothing was found.
    Engine::JsonValue* fields = nullptr;
    std::string pointer;
    std::string root;
};

// The first component of type `type` in `node`, searched depth first.
FoundComponent FindComponent(Engine::JsonValue& node, const std::string& type, const std::string& at,
                             const std::string& root) {
    // A node's own components come first, then a scene's roots, then children. At each root the
    // path starts again from empty and the root name changes, so a component on a root's third
    // child gets a path like "/children/2/components/0".
    if (node.contains("components"))
        for (std::size_t k = 0; k < node["components"].size(); ++k)
            if (node["components"][k].value("type", "") == type)
                return {&node["components"][k], at + "/components/" + std::to_string(k), root};
    if (node.contains("roots"))
        for (Engine::JsonValue& top : node["roots"])
            if (FoundComponent found = FindComponent(top, type, "", top.value("name", "")); found.fields)
                return found;
    if (node.contains("children"))
        for (std::size_t k = 0; k < node["children"].size(); ++k)
            if (FoundComponent found =
                    FindComponent(node["children"][k], type, at + "/children/" + std::to_string(k), root);
                found.fields)
                return found;
    return {};
}

class RequiredFieldsTest : public ::testing::TestWithParam<RequiredCase> {
protected:
    // The loop member is constructed before this body runs, so its registry is ready, and the
    // component types are known before a template is built.
    RequiredFieldsTest() { RegisterAllGameComponents(loop.Service<Engine::ComponentRegistry>()); }

    Engine::MainLoop loop{Engine::ClockKind::Virtual};
};

TEST_P(RequiredFieldsTest, TheGameTemplateWithoutTheReferenceFailsToInstantiateNamingIt) {
    const RequiredCase& c = GetParam();
    const std::string file = c.file;
    const bool isScene = file.ends_with(".scene");
    Engine::JsonValue json =
        Engine::ReadJsonFile(loop.Service<Engine::AssetSystem>().FileOf("Assets/AddressAssets/" + file));
    const FoundComponent component = FindComponent(json, c.component, "", json.value("name", ""));
    ASSERT_TRUE(component.fields) << c.component << " in " << c.file;
    // If the field were missing already, the erase would change nothing and the case would no
    // longer test a removal.
    ASSERT_TRUE(component.fields->contains(c.field)) << "every template sets it";
    // Edits the document itself through the pointer, so the prefab built below lacks the field.
    // The file on disk is not written.
    component.fields->erase(c.field);

    // No asset is loaded: the references between the template's own objects are what counts.
    std::shared_ptr<const Engine::Prefab> prefab = Engine::BuildPrefab(
        loop.Service<Engine::World>(), file, json, file, isScene,
        [](std::type_index, const std::string&) { return std::shared_ptr<const void>(); });
    try {
        if (isScene)
            prefab->CopyRoots();
        else
            prefab->Instantiate();
        // Reached only if no error was thrown. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "instantiated without " << c.field;
    } catch (const Engine::FieldError& error) {
        EXPECT_EQ(error.Pointer(), component.pointer + "/" + c.field);
        EXPECT_THAT(error.what(), ::testing::HasSubstr("template " + component.root + ":"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr(std::string(c.component) + "." + c.field));
    }
}

// The scene cases go through the roots branch of the search and CopyRoots, the prefab cases
// through Instantiate.
INSTANTIATE_TEST_SUITE_P(
    Templates, RequiredFieldsTest,
    ::testing::Values(
        RequiredCase{"GamePageScore", "Game/GameScene.scene", "UIGamePage", "ScoreLbl"},
        RequiredCase{"GamePageSlotButton", "Game/GameScene.scene", "UIGamePage", "SlotMachineAnimButton"},
        RequiredCase{"GamePageEnergyButton", "Game/GameScene.scene", "UIGamePage", "m_AddEnergyBtn"},
        RequiredCase{"GamePageGuide", "Game/GameScene.scene", "UIGamePage", "userGuideArea"},
        RequiredCase{"GamePageRefreshButton", "Game/GameScene.scene", "UIGamePage", "RefreshBtn"},
        RequiredCase{"FailPopupRestart", "Game/UIGameFailPopup.prefab", "UIGameFailPopup", "RestartBtn"},
        RequiredCase{"EnergyPopupClose", "Game/UIAddEnergyPopup.prefab", "UIAddEnergyPopup", "m_CloseBtn"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Tesselle::UI::Game

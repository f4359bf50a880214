/*
 * Checks loading by address: a short path becomes a key under the loadable assets folder, a task
 * loads it over later frames, and the result is handed to the awaiting code and to an optional
 * callback. Each test writes small files into the folder of its loop, starts a load and lets
 * Await() run frames until the task is done. Records, templates, scenes and whole folders are
 * covered, as are failed loads and releasing. Built-in templates are the exception and come back
 * directly, without a task.
 */
#include "framework/res/AddressResTools.h"
#include "framework/res/ResUtility.h"

#include "engine/device/Device.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneComponents.h"
#include "engine/scene/World.h"
#include "engine/ui/UiComponents.h"
#include "tests/framework/support/AssetFolder.h"
#include "tests/framework/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KorvoFramework::Res {
namespace {

// A small data record, as the game's configuration tables are.
struct Reward {
    std::string name;
    int coins = 0;
    // Ties the names in the file to the members. A file may leave a field out: the records below
    // without coins still load.
    static void DeclareFields(Engine::FieldList<Reward>& fields) {
        fields.Add("name", &Reward::name);
        fields.Add("coins", &Reward::coins);
    }
};

class AddressResToolsTest : public ::testing::Test {
protected:
    // Fills the registry before a test loads a template or scene, as component types are looked up
    // there by name.
    AddressResToolsTest() {
        Engine::RegisterSceneComponents(loop.Service<Engine::ComponentRegistry>());
        Engine::RegisterUiComponents(loop.Service<Engine::ComponentRegistry>());
    }

    // Runs frames until the task is done or the limit given to RunUntil is reached, then hands out
    // its result. The task is taken by value, so a named task has to be moved in and is spent
    // afterwards. A load that does not finish fails the check but does not stop the function.
    template <class T> T Await(Engine::Task<T> task) {
        EXPECT_TRUE(loop.RunUntil([&] { return task.IsCompleted(); }, 10));
        if constexpr (std::is_void_v<T>)
            task.GetResult();
        else
            return task.GetResult();
    }

    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    // Built on the loop, so it must be declared after it; it is then also destroyed first.
    Testing::AssetFolder folder{loop};
    Testing::LogCapture errors{Engine::LogLevel::Error};
};

TEST_F(AddressResToolsTest, AddressesBecomeKeysUnderTheLoadableAssetsFolder) {
    struct Case {
        std::string key;
        const char* expected;
    };
    // Assets keep the extension the caller gives, since records may be of different kinds. The
    // other three forms add their own: .prefab, .atlas or .scene.
    const Case cases[] = {
        {ResUtility::GetAddressAssetPath("Slot/UpgradeLevelConfig.asset"),
         "Assets/AddressAssets/Slot/UpgradeLevelConfig.asset"},
        {ResUtility::GetAddressTemplatePath("Game/UICleanBlockItem"),
         "Assets/AddressAssets/Game/UICleanBlockItem.prefab"},
        {ResUtility::GetAddressAtlasPath("Slot/SlotIcons"), "Assets/AddressAssets/Slot/SlotIcons.atlas"},
        {ResUtility::GetAddressScenePath("Game/GameScene"), "Assets/AddressAssets/Game/GameScene.scene"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key, c.expected);
}

TEST_F(AddressResToolsTest, TheSettingsNameTheFoldersOfAssetsAndOfTheNetworkCache) {
    // The path functions take no loop and answer for the current one. This second loop hides the
    // fixture's, so its own settings apply.
    Engine::MainLoop other{Engine::ClockKind::Virtual};
    Testing::AssetFolder custom(other);
    custom.Write("Resources/ProjectSettings.asset",
                 R"({"addressAssetsParentPath": "Bundles", "netResCachePath": "Cache"})");
    other.Service<Engine::Device>().SetDataFolder(custom.Path() / "data");
    // The setting replaces just the middle part: "AddressAssets" becomes "Bundles", while
    // "Assets/" stays in front.
    EXPECT_EQ(ResUtility::GetAddressAssetPath("Game/GameConfig.asset"),
              "Assets/Bundles/Game/GameConfig.asset");
    // The cache path is joined to the device's data folder, so that folder is set first.
    EXPECT_EQ(ResUtility::GetNetCacheRootPath(), (custom.Path() / "data").string() + "/Cache");
}

TEST_F(AddressResToolsTest, ARecordLoadsByAddressOnALaterFrameAndTheCallbackHearsIt) {
    folder.Write("AddressAssets/Shop/Reward.asset", R"({"name": "chest", "coins": 50})");
    std::vector<std::string> heard;
    auto loading = AddressResTools::LoadAsset<Reward>(
        "Shop/Reward.asset",
        [&](const Engine::AssetPointer<Reward>& reward) { heard.push_back(reward->name); });
    // Still open although the file is already there: the result arrives with a frame, so a caller
    // cannot count on having it right after the call.
    EXPECT_FALSE(loading.IsCompleted());
    auto reward = Await(std::move(loading));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->coins, 50);
    EXPECT_EQ(heard, std::vector<std::string>{"chest"});
}

TEST_F(AddressResToolsTest, WhatCannotBeLoadedCompletesWithNoneAndNoError) {
    Testing::LogCapture warnings(Engine::LogLevel::Warning);
    // The name is declared as a string, so the number makes the record unreadable, unlike the
    // first case where there is no file at all.
    folder.Write("AddressAssets/Shop/Broken.asset", R"({"name": 5})");
    struct Case {
        const char* path;
        std::size_t warnings;
        std::size_t errors;
    };
    for (const Case& c : {Case{"Shop/Missing.asset", 1, 0}, Case{"Shop/Broken.asset", 1, 1}}) {
        int calls = 0;
        auto loading =
            AddressResTools::LoadAsset<Reward>(c.path, [&](const Engine::AssetPointer<Reward>& reward) {
                // The callback is called once even when the load fails, and is given null.
                // Callbacks that may meet a missing asset must check before using it.
                ++calls;
                EXPECT_EQ(reward, nullptr);
            });
        EXPECT_EQ(Await(std::move(loading)), nullptr) << c.path;
        EXPECT_EQ(calls, 1) << c.path;
    }
    // One warning for two failed loads: the malformed file is reported as an error instead, which
    // this capture does not collect.
    EXPECT_EQ(warnings.Messages().size(), 1u) << "the missing file is named";
    ASSERT_EQ(errors.Messages().size(), 1u) << "the malformed file is logged";
    EXPECT_NE(errors.Messages()[0].find("Broken.asset"), std::string::npos);
}

TEST_F(AddressResToolsTest, TemplatesLoadAndInstantiateUnderTheirParent) {
    folder.Write("AddressAssets/Game/Block.prefab", R"({"name": "Block", "children": [{"name": "Glow"}]})");
    TemplateAsset block = Await(AddressResTools::LoadTemplate("Game/Block"));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Root().Name(), "Block");

    Engine::GameObject* board = Engine::GameObject::Create("Board");
    Engine::GameObject* copy = Await(AddressResTools::Instantiate("Game/Block", board));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), board);
    EXPECT_NE(copy->FindChild("Glow"), nullptr);
    // Destroys the copy and takes it off its parent, so the pointer must not be used after this
    // line.
    AddressResTools::ReleaseInstance(*copy);
    EXPECT_EQ(board->ChildCount(), 0u);
}

TEST_F(AddressResToolsTest, AScenePutsItsRootsInPlaceOfTheLoadedOnes) {
    folder.Write("AddressAssets/Game/Level.scene", R"({"roots": [{"name": "Board"}, {"name": "Canvas"}]})");
    // Stands in the scene loaded so far; its disappearance shows that the new roots replace the
    // old ones instead of joining them.
    Engine::GameObject::Create("Boot");
    Await(AddressResTools::LoadScene("Game/Level"));
    Engine::World& world = Engine::World::Get();
    // The scene is named after the last part of its address, without the folder.
    EXPECT_EQ(world.ActiveSceneName(), "Level");
    EXPECT_NE(world.Find("Board"), nullptr);
    EXPECT_EQ(world.Find("Boot"), nullptr);
}

TEST_F(AddressResToolsTest, ALabelFolderListsItsFilesInOrderAndLoadsThemAll) {
    // Written as b, a, c, so the expected order cannot come from the order of writing.
    folder.Write("AddressAssets/Rewards/b.asset", R"({"name": "b"})");
    folder.Write("AddressAssets/Rewards/a.asset", R"({"name": "a"})");
    folder.Write("AddressAssets/Rewards/More/c.asset", R"({"name": "c"})");
    const std::string label = ResUtility::GetAddressAssetPath("Rewards");
    ResourceLocations locations = Await(AddressResTools::LoadResourceLocationsAsync(label));
    // Files in subfolders are included, and the keys are sorted by character. The capital M comes
    // before the small letters, which puts More/c.asset first.
    EXPECT_EQ(locations.keys,
              (std::vector<std::string>{label + "/More/c.asset", label + "/a.asset", label + "/b.asset"}));

    std::vector<std::string> heard;
    auto all = Await(AddressResTools::LoadAssetsAsync<Reward>(
        label, [&](const Engine::AssetPointer<Reward>& reward) { heard.push_back(reward->name); }));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->name, "a");
    // The callback hears the records one by one, in the same order as the returned list.
    EXPECT_EQ(heard, (std::vector<std::string>{"c", "a", "b"}));

    // A label without a folder gives an empty list and not a failure, so callers can loop over the
    // result directly.
    EXPECT_TRUE(Await(AddressResTools::LoadResourceLocationsAsync(label + "/None")).keys.empty());
}

TEST_F(AddressResToolsTest, AReleasedAssetIsNoLongerHeldByTheAssetSystem) {
    folder.Write("AddressAssets/Shop/Reward.asset", R"({"name": "chest"})");
    auto reward = Await(AddressResTools::LoadAsset<Reward>("Shop/Reward.asset"));
    // Watches the record without owning it, so it expires as soon as the last owner lets go.
    std::weak_ptr<const Reward> watch = reward;
    AddressResTools::Release(reward);
    EXPECT_FALSE(watch.expired()) << "its user still holds it";
    reward.reset();
    // The test's pointer was the last owner. Had the asset system kept its own reference after
    // Release(), the record would still be alive here.
    EXPECT_TRUE(watch.expired());
}

TEST_F(AddressResToolsTest, BuiltInTemplatesLoadAtOnce) {
    folder.Write("Resources/Common/UIBlock.prefab", R"({"name": "UIBlock"})");
    // Read from the Resources folder and returned by the call itself, so no frame has to run. The
    // path is given without its .prefab ending.
    TemplateAsset overlay = AddressResTools::LoadResourceTemplate("Common/UIBlock");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Root().Name(), "UIBlock");
    Testing::LogCapture warnings(Engine::LogLevel::Warning);
    // A missing built-in template gives null, so callers have to check the result.
    EXPECT_EQ(AddressResTools::LoadResourceTemplate("Common/Nothing"), nullptr);
}

} // namespace
} // namespace KorvoFramework::Res

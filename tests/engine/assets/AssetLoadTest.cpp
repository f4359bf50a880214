/*
 * Checks how asset keys become files and what a load hands back for sprites, atlases, records,
 * clips, sounds and prefabs. Await runs frames until a load is done; where a test wants to see the
 * frame itself or the error, it keeps the task and runs the frame by hand. Two outcomes are kept
 * apart: an asset that is not there gives null and a warning, while a malformed key or a damaged
 * file throws. The two record types cover the two ways of reading a record, by JSON conversion and
 * by declared fields.
 */
#include "AssetFixture.h"

#include "engine/assets/AssetFormatError.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetRoot.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/AnimationClip.h"

#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tesselle::Records {

// A plain record, read by name the way the game's configuration records are.
struct LevelRecord {
    int complete_level = 0;
    float pre_cash_add = 0;
};
// The member names are also the keys in the file, so renaming a member here means changing
// Level.asset and Settings too.
TESSELLE_JSON_RECORD(LevelRecord, complete_level, pre_cash_add)

} // namespace Tesselle::Records

namespace Engine {
namespace {

enum class RewardKind { Cash, Hammer, Change };
// The parameter only picks the overload by its type. The names stand in the order of the
// enumerators (Hammer is 1 and names[1] is "Hammer"), so both lists must change together. The
// array is static because the returned span points into it.
std::span<const std::string_view> FieldEnumNames(RewardKind) {
    static constexpr std::string_view names[] = {"Cash", "Hammer", "Change"};
    return names;
}

// A record that refers to sprites, read through declared fields.
struct RewardRecord {
    std::string title;
    float amount = 0;
    std::vector<std::shared_ptr<const Sprite>> icons;
    Color tint;
    std::vector<RewardKind> kinds;

    static void DeclareFields(FieldList<RewardRecord>& fields) {
        fields.Add("title", &RewardRecord::title);
        fields.Add("amount", &RewardRecord::amount);
        fields.Add("icons", &RewardRecord::icons);
        fields.Add("tint", &RewardRecord::tint);
        fields.Add("kinds", &RewardRecord::kinds);
    }
};

class AssetLoadTest : public AssetFixture {};

TEST(AssetKeyTest, KeysMapUnderTheAssetFolderAndNothingEscapesIt) {
    const std::filesystem::path root = "assets";
    // The leading "Assets" of the key is replaced by the root folder; the rest of the path is kept
    // as it is.
    EXPECT_EQ(AssetKey::FileOf(root, "Assets/AddressAssets/Game/GameConfig.asset"),
              std::filesystem::path("assets/AddressAssets/Game/GameConfig.asset"));
    EXPECT_EQ(AssetKey::OfResource("Common/UIBlock", ".prefab"), "Assets/Resources/Common/UIBlock.prefab");
    EXPECT_EQ(AssetKey::Stem("Assets/AddressAssets/Game/GameScene.scene"), "GameScene");
    // Besides the missing prefix, these cover parent and current-folder segments, an empty
    // segment, a backslash, a drive colon and keys that end without a file name.
    // Assets/Game/../../etc/passwd shows that a parent segment is refused in the middle of a key
    // as well.
    const char* refused[] = {
        "AddressAssets/Game/GameConfig.asset", // no Assets/ in front
        "Assets/../secrets.txt",
        "Assets/Game/../../etc/passwd",
        "Assets/./Game/x.png",
        "Assets//Game/x.png",
        "Assets/Game\\x.png",
        "Assets/C:/x.png",
        "Assets/",
        "Assets/Game/",
    };
    for (const char* key : refused)
        EXPECT_THROW(AssetKey::FileOf(root, key), std::invalid_argument) << key;
}

TEST_F(AssetLoadTest, ALoadCompletesOnALaterFrameAndAMissingKeyWithNoneAndAWarning) {
    auto load = assets.LoadAsync<Sprite>("Assets/Tests/Sprites/panel.png");
    EXPECT_FALSE(load.IsCompleted()) << "never within the frame that asked";
    loop.RunFrame();
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(load.GetResult()->texture->size, Vector2(48, 32));

    EXPECT_EQ(Await(assets.LoadAsync<Sprite>("Assets/Tests/Sprites/missing.png")), nullptr);
    EXPECT_TRUE(warnings.Contains("Assets/Tests/Sprites/missing.png"));
    // A bad key is a caller's mistake and throws, unlike a good key whose file is missing. The
    // whole expression is inside the macro, so it does not matter whether the request or the wait
    // throws.
    EXPECT_THROW(Await(assets.LoadAsync<Sprite>("Assets/../README.md")), std::invalid_argument);
}

TEST_F(AssetLoadTest, SpritesComeFromImagesOrFromAtlasCells) {
    auto atlas = Await(assets.LoadAsync<SpriteAtlas>("Assets/Tests/Sprites/Icons.atlas"));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->SpriteCount(), 2u);
    // The part after # names one cell of the atlas. An unknown cell is treated like a missing
    // file: null and a warning with the full key.
    auto close = Await(assets.LoadAsync<Sprite>("Assets/Tests/Sprites/Icons.atlas#close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close, atlas->GetSprite("close")) << "the same sprite as the atlas's";
    EXPECT_EQ(close->rect, (Rect{32, 0, 32, 32}));
    EXPECT_EQ(close->border, (SpriteBorder{4, 4, 4, 4}));
    EXPECT_EQ(close->texture->size, Vector2(64, 32));
    EXPECT_EQ(Await(assets.LoadAsync<Sprite>("Assets/Tests/Sprites/Icons.atlas#nothing")), nullptr);
    EXPECT_TRUE(warnings.Contains("Icons.atlas#nothing"));

    auto panel = Await(assets.LoadAsync<Sprite>("Assets/Tests/Sprites/panel.png"));
    EXPECT_EQ(panel->pixelsPerUnit, 50) << "from panel.png.json";
    // The image is 48 by 32 pixels; at 50 pixels per unit its native size doubles, to 96 by 64.
    EXPECT_EQ(panel->NativeSize(), Vector2(96, 64));

    auto notPng = assets.LoadAsync<Sprite>("Assets/Tests/Broken/not-a-png.png");
    // Running the frame outside EXPECT_THROW pins the error to GetResult: neither the request nor
    // the frame itself may throw.
    loop.RunFrame();
    EXPECT_THROW(notPng.GetResult(), AssetFormatError);
}

TEST_F(AssetLoadTest, RecordsReadByDeclaredFieldsOrByNlohmannConversion) {
    auto reward = Await(assets.LoadAsync<RewardRecord>("Assets/Tests/Records/Reward.asset"));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->title, "Daily reward");
    EXPECT_EQ(reward->amount, 2.5f);
    ASSERT_EQ(reward->icons.size(), 2u);
    EXPECT_EQ(reward->icons[0]->name, "star");
    EXPECT_EQ(reward->icons[1]->name, "panel");
    EXPECT_EQ(reward->tint, Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(reward->kinds, (std::vector<RewardKind>{RewardKind::Cash, RewardKind::Hammer}));

    // The same file is loaded twice, as a record and as plain JSON: the type asked for decides how
    // it is read, and one load does not get in the way of the other.
    auto level = Await(assets.LoadAsync<Tesselle::Records::LevelRecord>("Assets/Tests/Records/Level.asset"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->complete_level, 3);
    EXPECT_EQ(level->pre_cash_add, 1.5f);

    auto json = Await(assets.LoadAsync<JsonValue>("Assets/Tests/Records/Level.asset"));
    EXPECT_EQ((*json)["complete_level"], 3);
}

TEST_F(AssetLoadTest, ClipsAndSoundsLoadByKey) {
    auto clip = Await(assets.LoadAsync<AnimationClip>("Assets/Tests/Animations/Pulse.anim"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Pulse") << "named after its file";
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    EXPECT_EQ(clip->Length(), 1);
    // at() throws when the clip has no events, so a clip that lost them fails the test instead of
    // being read out of bounds.
    EXPECT_EQ(clip->events.at(0).parameter, "half");

    std::shared_ptr<AudioClip> sound = Await(assets.LoadAsync<AudioClip>("Assets/Tests/Audio/click.wav"));
    ASSERT_NE(sound, nullptr);
    EXPECT_DOUBLE_EQ(sound->Length(), 0.25);

    auto broken = assets.LoadAsync<AudioClip>("Assets/Tests/Audio/broken.wav");
    loop.RunFrame();
    // Caught by hand rather than with EXPECT_THROW because the file named in the error is checked
    // too.
    try {
        broken.GetResult();
        FAIL() << "a cut-off sound file is an error";
    } catch (const AssetFormatError& error) {
        EXPECT_NE(error.File().find("broken.wav"), std::string::npos);
    }
}

// Loads of one key share an object but are counted one by one: two loads need two calls to
// Release. The asset goes away once the last of them is given back and the caller's own pointers
// are dropped, so watch expires only after again is released and reset.
TEST_F(AssetLoadTest, ALoadedAssetIsSharedUntilItIsReleasedAndLetGo) {
    auto first = Await(assets.LoadAsync<Sprite>("Assets/Tests/Sprites/panel.png"));
    auto again = Await(assets.LoadAsync<Sprite>("Assets/Tests/Sprites/panel.png"));
    EXPECT_EQ(first, again);
    std::weak_ptr<const Sprite> watch = first;
    assets.Release(first);
    first.reset();
    EXPECT_FALSE(watch.expired()) << "one load is still not given back";
    assets.Release(again);
    again.reset();
    EXPECT_TRUE(watch.expired());
    // Releasing something that is not held, null included, is warned about and does not throw.
    assets.Release(nullptr);
    EXPECT_TRUE(warnings.Contains("not held"));
}

TEST_F(AssetLoadTest, BuiltInResourcesLoadAtOnceByPathWithoutExtension) {
    // Moves the asset system to a small tree of its own, so the resource paths below are looked up
    // there. No frame is run in this test: LoadResource returns the asset itself, not a task.
    assets.SetRoot(AssetRoot::SourceTree() / "Tests/ResourceRoot");
    std::shared_ptr<const Prefab> block = assets.LoadResource<Prefab>("Common/Block");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Root().Name(), "UIBlock");
    EXPECT_EQ(block->Root().GetComponent<Image>()->GetSprite()->texture->size, Vector2(8, 8));
    auto settings = assets.LoadResource<Tesselle::Records::LevelRecord>("Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->complete_level, 7);
    EXPECT_EQ(assets.LoadResource<Prefab>("Common/Nothing"), nullptr);
    EXPECT_TRUE(warnings.Contains("Common/Nothing"));
}

TEST_F(AssetLoadTest, InstantiateAsyncMakesACopyUnlessItsParentDiedMeanwhile) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* copy = Await(assets.InstantiateAsync("Assets/Tests/Prefabs/CoinBurst.prefab", parent));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), parent);

    auto late = assets.InstantiateAsync("Assets/Tests/Prefabs/CoinBurst.prefab", parent);
    // The parent must die after the request and before the first frame, while the load is still
    // under way. The copy is then not made at all, rather than left in the world without a parent.
    Destroy(*parent);
    EXPECT_EQ(Await(std::move(late)), nullptr);
    EXPECT_TRUE(warnings.Contains("parent was destroyed"));
    EXPECT_EQ(Await(assets.InstantiateAsync("Assets/Tests/Prefabs/Nothing.prefab")), nullptr);
}

} // namespace
} // namespace Engine

/*
 * Tests how an avatar picture is fetched by address, with the default avatar as the answer when
 * that fails. The fixture runs a local HTTP server and an asset folder with a default picture of
 * its own, and AwaitAvatar drives the loop until the task ends. Warnings are captured for the
 * whole test, so the tests can count the failures logged. The last test does without the fixture
 * in order to see the game's real default avatar.
 */
#include "framework/ui/GameUIUtils.h"

#include "tests/engine/net/TestHttpServer.h"
#include "tests/framework/support/AssetFolder.h"
#include "tests/framework/support/LogCapture.h"
#include "tests/framework/support/UiFixture.h"

#include "engine/assets/AssetRoot.h"
#include "engine/device/Device.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace Tesselle::UI {
namespace {

// Opened as binary so that picture bytes arrive unchanged on platforms that translate line ends. A
// file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GameUIUtilsTest : public KorvoFramework::Testing::UiFixture {
protected:
    GameUIUtilsTest() {
        // The engine's test sprites: the 48 × 32 panel as the default avatar, the icon sheet as the download.
        folder.Write("AddressAssets/Common/Textures/default_avatar.png",
                     ReadFile(Engine::AssetRoot::SourceTree() / "Tests/Sprites/panel.png"));
        // The data folder lies inside the temporary folder, so whatever is stored there is removed
        // with it after the test.
        loop.Service<Engine::Device>().SetDataFolder(folder.Path() / "data");
    }

    // Waits for the avatar on the real clock: the network does not follow the virtual one.
    SpriteAsset AwaitAvatar(const std::string& url) {
        Engine::Task<SpriteAsset> loading = GameUIUtils::GetAvatarSprite(url);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Each pass runs a frame so the task can go on, then sleeps briefly to leave time to the
        // server. The deadline of 10 s turns a stuck download into a failed test instead of a
        // hang.
        while (!loading.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            loop.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(loading.IsCompleted()) << url;
        // After a timeout the result is not asked for, as the task has none yet; the caller gets
        // null.
        return loading.IsCompleted() ? loading.GetResult() : nullptr;
    }

    KorvoFramework::Testing::AssetFolder folder{loop};
    KorvoFramework::Testing::LogCapture warnings{Engine::LogLevel::Warning};
    const std::string icons = ReadFile(Engine::AssetRoot::SourceTree() / "Tests/Sprites/Icons.png");
    // Declared after `icons`, which its handler reads: the bytes are loaded before the server
    // starts, and the server is destroyed before they are.
    TestHttpServer server{[this](httplib::Server& routes) {
        routes.Get("/avatar.png", [this](const httplib::Request&, httplib::Response& answer) {
            answer.set_content(icons, "image/png");
        });
        routes.Get("/text", [](const httplib::Request&, httplib::Response& answer) {
            answer.set_content("not a picture", "text/plain");
        });
    }};
};

TEST_F(GameUIUtilsTest, ADownloadedPictureBecomesASpriteOverAllOfItPivotedAtItsLowerLeftCorner) {
    SpriteAsset avatar = AwaitAvatar(server.Url("/avatar.png"));
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(avatar->texture, nullptr);
    EXPECT_EQ(avatar->rect, (Engine::Rect{0, 0, avatar->texture->size.x, avatar->texture->size.y}));
    EXPECT_EQ(avatar->pivot, (Engine::Vector2{0, 0}));
    // The texture's file must hold the very bytes the server sent, which shows that the picture
    // was stored as it came and not encoded again.
    EXPECT_EQ(ReadFile(avatar->texture->file), icons);
    EXPECT_EQ(avatar->texture->size, (Engine::Vector2{64, 32}));
}

TEST_F(GameUIUtilsTest, EveryOtherCaseGivesTheDefaultAvatar) {
    SpriteAsset fallback = AwaitAvatar("");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->rect.Size(), (Engine::Vector2{48, 32})) << "the panel picture";
    EXPECT_TRUE(warnings.Messages().empty()) << "no address is no failure";
    // Three kinds of failure: a path the server has no route for, an answer that is no picture,
    // and a port where nothing listens. The empty address before them logged nothing, so the
    // warnings counted below are theirs alone.
    for (const std::string& url : {server.Url("/missing.png"), server.Url("/text"),
                                   "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/a.png"})
        EXPECT_EQ(AwaitAvatar(url), fallback) << url;
    EXPECT_EQ(warnings.Messages().size(), 3u) << "each failure is logged";
}

// A plain TEST, because the fixture's asset folder would put the 48 × 32 panel in place of the
// game's own picture.
TEST(GameUIUtilsShippedTest, TheGameShipsADefaultAvatar) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Engine::Task<SpriteAsset> loading = GameUIUtils::GetDefaultAvatarSprite();
    // No network is involved here, so counting frames on the virtual clock is enough.
    ASSERT_TRUE(loop.RunUntil([&loading] { return loading.IsCompleted(); }, 60));
    const SpriteAsset avatar = loading.GetResult();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->rect.Size(), (Engine::Vector2{256, 256}));
}

} // namespace
} // namespace Tesselle::UI

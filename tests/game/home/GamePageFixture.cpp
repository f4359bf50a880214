/*
 * Brings the game up in the order the tests rely on: components registered, player values set,
 * page manager created, board controller started. Tests then change player values, open the scene
 * and drive the board by waiting on conditions, not fixed times. Every wait has a frame limit, so
 * a step that never happens ends the test instead of hanging it.
 */
#include "tests/game/home/GamePageFixture.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "framework/res/AddressResTools.h"
#include "game/board/CleanBlockItem.h"
#include "game/data/LocalStorage.h"
#include "game/startup/GameComponents.h"

namespace Tesselle::UI::Game::Testing {

using KorvoFramework::Testing::RequireStep;

GamePageFixture::GamePageFixture() {
    RegisterAllGameComponents(loop.Service<Engine::ComponentRegistry>());
    LocalStorage::SetUserGuideShow(true);
    player.LevelInfo().SetValue(1);

    // Called for its effect of bringing up the page manager; the returned instance is not needed
    // here.
    KorvoFramework::UI::UIManager::Instance();
    controller = UIGameController::Instance();
    controller->OnGameStart();
    RequireStep(loop.RunUntil([this] { return controller->IsStarted(); }, 30),
                "the board controller did not start");
}

void GamePageFixture::OpenGameScene() {
    Engine::Task<void> loading = KorvoFramework::Res::AddressResTools::LoadScene("Game/GameScene");
    RequireStep(loop.RunUntil([&] { return loading.IsCompleted(); }, 10), "the game scene did not load");
    loading.GetResult();
    // A completed load is not enough: the page manager may need a few more frames before it can
    // find the page by name.
    RequireStep(loop.RunUntil([this] { return static_cast<bool>(Page<UIGamePage>("UIGamePage")); }, 3),
                "the game scene opened no UIGamePage");
    page = Page<UIGamePage>("UIGamePage");
}

// With a stored score the page asks its question first, so a test must answer it before calling
// this or the wait runs out.
void GamePageFixture::WaitForBoard() {
    RequireStep(loop.RunUntil([this] { return controller->ItemsList.size() == 100; }, 60),
                "the board did not fill with 100 blocks");
    // The last rows land a quarter second after they started.
    loop.RunFor(300);
}

// Reads the page, so OpenGameScene must have run.
void GamePageFixture::WaitUntilSettled() {
    RequireStep(
        loop.RunUntil([this] { return !page->IsClicking && controller->ItemsList.size() == 100; }, 2000),
        "the board did not settle");
}

void GamePageFixture::Click(const Engine::GameObject& object) {
    loop.Service<Engine::EventSystem>().Click(Engine::EventSystem::ScreenPointOf(object.Transform()));
}

int GamePageFixture::TapFirstGroup() {
    const auto& groups = controller->HitItemsGroups();
    if (groups.empty())
        return 0;
    // The size is taken before the click, which may change the groups. With no group the method
    // returns 0 and clicks nothing.
    const int size = static_cast<int>(groups.front().size());
    Click(groups.front().front()->GetGameObject());
    return size;
}

} // namespace Tesselle::UI::Game::Testing

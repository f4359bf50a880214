/*
 * Reads the running game for the automation: its progress, board, pages and whether anything is
 * still under way. It keeps no copy of the game's state but looks the live objects up in the world
 * on each call, so the answers hold only until the next frame or change. Before the board has
 * started, queries give nulls or defaults, while laying out a board throws. LayBoard and Save are
 * the calls meant to change something.
 */
#include "app/GameProbe.h"

#include "engine/core/MainLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/storage/DeviceStore.h"
#include "engine/ui/Animation.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBasePage.h"
#include "framework/ui/UIManager.h"
#include "game/board/CleanBlockConfig.h"
#include "game/board/CleanBlockItem.h"
#include "game/board/CleanBlockScoreItem.h"
#include "game/board/UIGameController.h"
#include "game/data/PlayerData.h"
#include "game/home/UIGamePage.h"
#include "game/pages/UIToastPopup.h"

#include <algorithm>
#include <stdexcept>

namespace Tesselle::App {

namespace {

using UI::Game::CleanBlockItem;
using UI::Game::UIGameController;

// The board controller once the game has started it; null during the boot.
UIGameController* Board() {
    // Inactive objects are searched too, so a board that is hidden for the moment is still found.
    UIGameController* board =
        Engine::World::Get().FindObjectOfType<UIGameController>(Engine::IncludeInactive::Yes);
    return board && board->IsStarted() ? board : nullptr;
}

UI::Game::UIGamePage* GamePage() {
    return Engine::World::Get().FindObjectOfType<UI::Game::UIGamePage>();
}

// A block away from its cell is dropping in, falling or shifting left.
bool BlocksMoving(const UIGameController& board) {
    // Compares each block with the resting place of its cell, index by index. A block 0.4 units
    // away counts as at rest and one 3 units away as moving; the margin absorbs small leftovers of
    // a movement. Empty cells are skipped.
    const auto& cells = board.ItemsPositionList();
    for (std::size_t k = 0; k < board.ItemsList.size() && k < cells.size(); ++k)
        if (const CleanBlockItem* item = board.ItemsList[k].Get())
            if ((item->GetGameObject().Transform().LocalPosition() - cells[k]).Length() > 0.5f)
                return true;
    return false;
}

} // namespace

void GameProbe::FillState(nlohmann::ordered_json& state) const {
    auto& world = Engine::World::Get();
    state["scene"] = world.ActiveSceneName();
    auto& player = Data::PlayerData::Instance();
    UIGameController* board = Board();
    state["level"] = player.LevelInfo().Value();
    state["score"] = player.ScoreInfo().Value();
    // Null until the board has started, whereas "isEnd" is false in that time.
    state["target"] = board ? nlohmann::ordered_json(board->TargetScore()) : nlohmann::ordered_json();
    state["completeLevel"] = player.CompleteLevel().Value();
    state["cash"] = player.Cash().Value();
    state["viewCash"] = player.ViewCash().Value();
    state["sp"] = player.SP().Value();
    state["singleMode"] = player.SingleMode();
    state["isEnd"] = board ? board->IsEnd().Value() : false;
    state["busy"] = Busy();
    state["props"] = {{"refresh", player.PropRefreshInfo().Value()},
                      {"hammer", player.PropHammerInfo().Value()},
                      {"change", player.PropChangeInfo().Value()}};
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    // The number of entries is the same with or without a board; a cell without a block, or
    // without a board to ask, is null. The position in the array is the cell index that
    // CellScreenPoint takes.
    for (int k = 0; k < UIGameController::ColumnCount * UIGameController::RowCount; ++k) {
        CleanBlockItem* item =
            board && k < static_cast<int>(board->ItemsList.size()) ? board->ItemsList[k].Get() : nullptr;
        cells.push_back(item ? nlohmann::ordered_json(item->ImageName) : nlohmann::ordered_json());
    }
    state["board"] = std::move(cells);
    nlohmann::ordered_json pages = nlohmann::ordered_json::array();
    nlohmann::ordered_json toasts = nlohmann::ordered_json::array();
    // Hidden pages are listed as well, told apart by "active". Toast texts are gathered on the
    // same walk, but only from toasts that are showing.
    for (auto* page : world.FindObjectsOfType<KorvoFramework::UI::UIBasePage>(Engine::IncludeInactive::Yes)) {
        Engine::GameObject& object = page->GetGameObject();
        pages.push_back({{"name", object.Name()},
                         {"layer", KorvoFramework::UI::LayerName(page->UILayer())},
                         {"active", object.ActiveInHierarchy()}});
        if (auto* toast = dynamic_cast<UI::Common::UIToastPopup*>(page); toast && object.ActiveInHierarchy())
            if (Engine::Text* label = toast->MessageLbl.Get())
                toasts.push_back(label->GetText());
    }
    state["pages"] = std::move(pages);
    state["toasts"] = std::move(toasts);
}

// One reason is enough to be busy, and the checks stop at the first. Automation::Idle runs frames
// until this turns false, so an effect that should be waited for has to be covered here.
bool GameProbe::Busy() const {
    // Open requests count as work, so waiting for idle also waits for the server's answers.
    if (m_Loop.Service<Engine::HttpClient>().ActiveCount() > 0)
        return true;
    auto& world = Engine::World::Get();
    if (auto* page = GamePage(); page && page->IsClicking)
        return true;
    if (UIGameController* board = Board(); board && (board->IsCrashing() || BlocksMoving(*board)))
        return true;
    // A score item counts for as long as it exists in the world, whatever it is doing.
    if (!world.FindObjectsOfType<UI::Game::CleanBlockScoreItem>().empty())
        return true;
    for (auto* page : world.FindObjectsOfType<KorvoFramework::UI::UIBasePage>())
        if (Engine::Animation* animation = page->PageAnimation(); animation && animation->IsPlaying())
            return true;
    return false;
}

std::optional<Engine::Vector2> GameProbe::CellScreenPoint(int cell) const {
    UIGameController* board = Board();
    if (!board || cell < 0 || cell >= static_cast<int>(board->ItemsList.size()))
        return std::nullopt;
    CleanBlockItem* item = board->ItemsList[cell].Get();
    if (!item)
        return std::nullopt;
    // Taken from the block's own transform and not from its cell, so a block that is still falling
    // gives the place where it is now.
    return Engine::EventSystem::ScreenPointOf(item->GetGameObject().Transform());
}

// Works in two passes: the first checks every entry and may throw, the second changes the board. A
// refused layout therefore leaves the board as it was.
void GameProbe::LayBoard(const std::vector<std::optional<std::string>>& cells) {
    UIGameController* board = Board();
    if (!board || !board->GameConfig())
        throw std::invalid_argument("no board to lay out yet");
    if (cells.size() != board->ItemsList.size())
        throw std::invalid_argument("a layout needs one entry for each of the board's cells");
    const auto& config = *board->GameConfig();
    for (std::size_t k = 0; k < cells.size(); ++k) {
        // An empty entry fits any cell, also one that is empty already.
        if (!cells[k])
            continue;
        if (std::find(config.ImageNames.begin(), config.ImageNames.end(), *cells[k]) ==
            config.ImageNames.end())
            throw std::invalid_argument("unknown colour \"" + *cells[k] + "\"");
        // Only the blocks a board has can be repainted; nothing refills an emptied cell.
        if (!board->ItemsList[k])
            throw std::invalid_argument("cell " + std::to_string(k) + " is empty and cannot take a colour");
    }
    for (std::size_t k = 0; k < cells.size(); ++k) {
        CleanBlockItem* item = board->ItemsList[k].Get();
        if (!cells[k]) {
            if (item)
                Engine::Destroy(item->GetGameObject());
            // The reference is cleared together with the block, so the cell reads as empty at once
            // for the hint check below.
            board->ItemsList[k] = nullptr;
        } else {
            // The item cannot be null here, since the first pass refused a colour for an empty
            // cell.
            item->SetColor(*cells[k], config);
        }
    }
    // Comes after the last cell, so the check sees the finished layout and not a mixture of old
    // and new.
    board->CheckHint();
}

// "UIRoot" is looked up in the world because it is not a page the manager knows by name. Null
// covers both a page that is not found and a manager that does not exist yet.
Engine::GameObject* GameProbe::FindPageRoot(const std::string& name) const {
    if (name == "UIRoot")
        return Engine::World::Get().Find("UIRoot");
    auto* manager = KorvoFramework::UI::UIManager::Instance();
    if (!manager)
        return nullptr;
    Engine::Ref<KorvoFramework::UI::UIBasePage> page = manager->FindUI(name);
    return page ? &page.Get()->GetGameObject() : nullptr;
}

void GameProbe::Save() {
    // The result is not looked at here: Application saves once more after the automation ends, and
    // throws if a persistent store fails then.
    m_Loop.Service<Engine::DeviceStore>().Save();
}

} // namespace Tesselle::App

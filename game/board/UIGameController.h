#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Vector2.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/task/CancellationTokenSource.h"
#include "engine/task/FrameWait.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "framework/core/ModuleController.h"
#include "game/board/BoardGrid.h"
#include "game/board/CleanBlockConfig.h"
#include "game/board/CleanBlockItem.h"
#include "game/board/CleanBlockScoreItem.h"
#include "game/board/ComboAnimConfig.h"
#include "game/board/GamePropConfig.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tesselle::UI::Game {

// The puzzle board: builds a board of 10 x 10 blocks, resolves taps (the tapped block's
// same-coloured group goes block by block, the blocks above fall, emptied columns close to
// the left, nothing refills), keeps the removable groups that drive the hint, and hands the
// end of a board to the level-up or to the failure popup. A module controller on a
// persistent object; main thread only.
class UIGameController : public KorvoFramework::ModuleController<UIGameController> {
public:
    static constexpr int RowCount = BoardGrid::RowCount;
    static constexpr int ColumnCount = BoardGrid::ColumnCount;
    static constexpr float CleanItemWidth = BoardGrid::CleanItemWidth;
    static constexpr float CleanItemHeight = BoardGrid::CleanItemHeight;
    static constexpr float ItemSpacingX = BoardGrid::ItemSpacingX;
    static constexpr float ItemSpacingY = BoardGrid::ItemSpacingY;

    static constexpr const char* GameConfigPath = "Game/GameConfig.asset";
    static constexpr const char* ComboAnimConfigPath = "Game/ComboAnimConfig.asset";
    static constexpr const char* CleanBlockItemPath = "Game/UICleanBlockItem";
    static constexpr const char* GamePropConfigPath = "Game/GamePropConfig.asset";
    static constexpr const char* ChangePopupPath = "Game/UIChangePopup";

    using ClickAction = std::function<void(CleanBlockItem&)>;
    using ItemGroup = std::vector<Engine::Ref<CleanBlockItem>>;

    // Loads the configurations and the block template, each after the other, and lays out
    // the cells; returns at once. A board can be built once IsStarted().
    void OnGameStart() override;
    bool IsStarted() const { return m_Started; }

    // A new board in `parent`: the old blocks go, the colours are drawn, the rows drop in from
    // the top, and once they are all started the board is playable. Throws std::logic_error
    // before the start's loads have finished.
    Engine::Task<void> CreateContent(Engine::Ref<Engine::GameObject> parent, ClickAction OnClickedAction);
    // Resolves one tap, waits included; the page admits one at a time.
    Engine::Task<void> OnClickedAction(Engine::Ref<CleanBlockItem> item);

    // Whether a prop may be used now: only on a playable board while no tap (nor the end
    // clearing it leads to) is being resolved.
    bool CanUseProps() const;
    // The prop buttons, after the prop was spent: arm the hammer or the colour change for the
    // next tap (one disarms the other), or give the blocks left new colours (refused while
    // CanUseProps() is false).
    void OnChangeClicked();
    void OnHammerClicked();
    void OnRefreshClicked();

    // Finds every removable group (two or more blocks) of the board.
    void CheckHint();
    // Waits 5 s of game time, then pulses one group. StopHintDelayAnimate ends the wait and the
    // pulses, every block back at its own size.
    Engine::Task<void> DelayHintAnimate();
    void StopHintDelayAnimate();

    // The flood fill from `item` over the board's same-coloured 4-neighbours.
    void FindNearSameItems(ItemGroup& itemList, std::vector<int>& indexList,
                           const CleanBlockItem& item) const;
    // A copy in removal order: by column from the left, bottom to top within one; nulls first.
    static ItemGroup SortItemList(const ItemGroup& list);
    // A random block of a random removable group, or null when there is none.
    Engine::Ref<CleanBlockItem> FindAnotherCanClickItem();
    // The guide's second step: points at `target` while the player has passed no level.
    void ShowCashRewardGuide(Engine::Ref<CleanBlockItem> target);

    // With removable groups left the hint starts again; without, the board ends.
    Engine::Task<void> CheckGameIsEnd();
    // Clears the blocks left one by one and settles the outcome once every flying label has
    // landed: failure below the target, level-up at or above it.
    Engine::Task<void> OnEndDestory();

    // Where score labels fly: the page's score. They land with a ScoreLabelLanded message.
    void SetScoreTarget(Engine::Ref<Engine::RectTransform> target) { m_ScoreTarget = target; }

    void InitPosition();
    // The drop-in: each row one frame after the one above it, each block one frame after its
    // left neighbour.
    Engine::Task<void> ItemsAni(std::vector<ItemGroup> rows);
    Engine::Task<void> ColumnAni(int row, ItemGroup blocks);

    // Flies a label to the score target and counts its score when it lands (at once without
    // a target); `delay` milliseconds first.
    void OnPlayBlockItemScoreCollect(Engine::Ref<CleanBlockScoreItem> label, int score, int delay);
    // The combo sound and text for a group of `count` blocks (five or more).
    Engine::Task<void> OnPlayComboAnimation(int count);
    // The target reached during a board; at most once a board, and not once the board ended at
    // or above its target.
    void PlayGoldCompetionAnim();
    // The board ended at or above its target (its labels still in flight included).
    void PlayMissionSuccessAnim();

    // ---- state
    // The board by cell index (RowIndex * 10 + ColumnIndex); a null entry is an empty cell.
    // Empty before the first board, while a board drops in and once a board has ended.
    ItemGroup ItemsList;
    const std::vector<Engine::Vector2>& ItemsPositionList() const { return m_ItemsPositionList; }
    const CleanBlockConfig* GameConfig() const { return m_GameConfig.get(); }
    const Game::ComboAnimConfig* ComboAnimConfig() const { return m_comboAnimConfig.get(); }
    // True once a board has ended below its target; the page offers continue or restart.
    Engine::BoolReactiveProperty& IsEnd() { return m_IsEnd; }
    Engine::IntReactiveProperty& Score() const;
    Engine::IntReactiveProperty& Level() const;
    // The cumulative score that passes the current level.
    int TargetScore() const;

    bool IsCrashing() const { return m_IsCrashing; }
    bool IsHammerArmed() const { return _hammerClicked; }
    bool IsChangeArmed() const { return _isChangClicked; }
    bool IsGoldAnimationPlayed() const { return m_IsgoldAniPlayed; }
    bool IsHintPending() const { return m_HintRoutine.Valid() && !m_HintRoutine.IsCompleted(); }
    const std::vector<ItemGroup>& HitItemsGroups() const { return m_HitItemsGroups; }
    const std::vector<std::vector<int>>& HitIndexGroups() const { return m_HitIndexGroups; }
    const std::vector<Engine::Tween>& HintAniTweens() const { return m_HintAniTweens; }

protected:
    void OnSingletonDestory() override;

private:
    Engine::Task<void> LoadAsync();
    Engine::Task<void> ScoreCollectAsync(Engine::Ref<CleanBlockScoreItem> label, int score, int delay);
    Engine::Task<void> PointGuideLater(Engine::Ref<CleanBlockItem> target);
    // Awaits `work`; the cancellation of its board ends it quietly.
    static Engine::Task<void> UntilBoardEnds(Engine::Task<void> work);
    // The steps of a tap: the colour-change prop's popup, or the tapped group's removal with the
    // board's settling, the hint and the end test.
    Engine::Task<void> OpenColourChoice(Engine::Ref<CleanBlockItem> item);
    Engine::Task<void> ResolveTap(Engine::Ref<CleanBlockItem> item, Engine::CancellationToken board);
    // The sorted group goes block by block, then the board settles.
    Engine::Task<void> RemoveGroup(int count, Engine::CancellationToken board);
    // A removed block's label shows when the block's step is over, then flies.
    Engine::Task<void> ShowScoreLabelLater(Engine::Ref<CleanBlockScoreItem> label, int score, int delay);
    // The end of a board: the blocks left go one by one, then the outcome.
    Engine::Task<void> ClearBoard(Engine::CancellationToken board);
    // A game-time wait that ends (with cancellation) if the controller goes first.
    Engine::FrameWait Wait(double milliseconds) const;
    Engine::FrameWait NextFrame() const;

    BoardColours Colours() const;
    int CellOf(const CleanBlockItem& item) const { return BoardGrid::Index(item.RowIndex, item.ColumnIndex); }
    // The label of a removed block, hidden where the block stands, above the board.
    Engine::Ref<CleanBlockScoreItem> SpawnScoreLabel(CleanBlockItem& block, int score) const;
    // Falls and column shifts after a removal, with their tweens.
    void SettleBoard();
    // A flying label's score arrives.
    void LandScore(int score);
    void AddScore(int score);
    void ShowGuide(CleanBlockItem& target, const std::string& tip);
    void HideGuide();
    void UpdateGuideAfterTap();
    void PlaySlotMachineAnimation(int count);

    bool m_Started = false;
    std::vector<Engine::Vector2> m_ItemsPositionList;
    std::shared_ptr<const CleanBlockConfig> m_GameConfig;
    std::shared_ptr<const Game::ComboAnimConfig> m_comboAnimConfig;
    std::shared_ptr<const Engine::Prefab> m_CleanBlockItemTemplate;
    std::shared_ptr<const GamePropConfig> m_GamePropConfig;
    Engine::BoolReactiveProperty m_IsEnd{false};
    bool m_IsgoldAniPlayed = false;
    bool m_NeedFindAnotherCanClickItem = false;
    std::vector<ItemGroup> m_HitItemsGroups;
    std::vector<std::vector<int>> m_HitIndexGroups;
    bool _isChangClicked = false;
    bool _hammerClicked = false;
    bool m_IsCrashing = false;
    ItemGroup m_NearItemsList;
    std::vector<int> m_NearItemIndexList;
    Engine::Task<void> m_HintRoutine;
    std::vector<Engine::Tween> m_HintAniTweens;
    Engine::Ref<Engine::RectTransform> m_ScoreTarget;
    // The points of score labels on their way to the score, counted when they land.
    int m_ScoreInFlight = 0;
    // Cancelled when the controller goes, so no wait of its routines resumes on it.
    Engine::CancellationTokenSource m_Destroyed;
    // One per board, cancelled when the next board starts or the controller goes: the board's
    // tap and end clearing wait with it, and a drop-in overtaken by a newer board leaves the
    // cells to the newer one.
    Engine::CancellationTokenSource m_Board;
};

} // namespace Tesselle::UI::Game

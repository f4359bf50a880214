/*
 * Runs the block puzzle from loading to level-up: builds a grid of coloured blocks, removes the
 * tapped block's group, closes the gaps and settles the outcome once no removable group is left.
 * ItemsList, indexed by cell, is the shared truth; CheckHint derives the removable groups from it
 * and must run again after the cells change, because the hint, the guide and the end test read
 * those groups. A tap flows through OnClickedAction, ResolveTap, RemoveGroup and SettleBoard to
 * CheckGameIsEnd, which starts the next hint or clears the board. Score labels run beside that
 * path on the controller's own cancellation token, and m_ScoreInFlight keeps their points known
 * until they land. Work tied to one board waits on the token of m_Board, so starting a new board
 * stops it at its next wait.
 */
#include "game/board/UIGameController.h"

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/reactive/MessageBroker.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/task/Waits.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/res/AddressResTools.h"
#include "framework/ui/UIManager.h"
#include "game/board/BoardGravity.h"
#include "game/board/BoardMessages.h"
#include "game/board/GameRandom.h"
#include "game/board/GroupSearch.h"
#include "game/board/RemovalOrder.h"
#include "game/board/ScoreRules.h"
#include "game/board/TextAnimationController.h"
#include "game/board/UIChangePopup.h"
#include "game/data/LocalStorage.h"
#include "game/data/PlayerData.h"
#include "sdk/bridge/EventAnalysisUtil.h"

#include <algorithm>
#include <stdexcept>

namespace Tesselle::UI::Game {

namespace {

using Data::PlayerData;
using Engine::Ref;
using Engine::TransformTweens;

// Paces the removal of a tapped group, the final clearing and the moment a score label appears; a
// label's flight delay is also a multiple of it, so changing it shifts the whole score timing.
constexpr double BlockRemovalMs = 90;
constexpr double AfterRemovalMs = 250;
constexpr double AfterSettleMs = 150;
constexpr double HintDelayMs = 5000;
constexpr double FirstGuideDelayMs = 500;
constexpr double EndClearingDelayMs = 750;
constexpr double OutcomeDelayMs = 1000;
// Blocks start their drop this far above their cells.
constexpr float DropHeight = 780;
constexpr double DropSeconds = 0.25;
// A fall plays three such steps (down, bounce up, bounce back), 0.45 s in total. ShiftDelaySeconds
// below has to stay at least that long, or a sideways shift starts while the bounce still moves
// the same block.
constexpr double StepSeconds = 0.15;
constexpr float BounceHeight = 10;
// A shift waits for the fall and its bounce to be over.
constexpr double ShiftDelaySeconds = 0.45;
constexpr double FlightSeconds = 0.6;

constexpr const char* FirstGuideTip = "Click blocks with the same color to crush them, and get rewards!";
constexpr const char* SecondGuideTip = "Continue to pass this level and win more rewards!";
constexpr const char* TextAnimationsPath = "Game/TextAnimations/";

RandomSource& Random() {
    return Engine::MainLoop::Get().Service<GameRandom>();
}

// Clears the tap's "resolving" flag however the resolution ends, unless the controller went first.
class CrashingFlag {
public:
    // The reference points into the controller while the guard lives in a coroutine frame, and
    // either may end first. The watch tells the destructor whether the reference can still be
    // written.
    CrashingFlag(bool& flag, Engine::LifetimeWatch owner) : m_Flag(flag), m_Owner(std::move(owner)) {
        flag = true;
    }
    ~CrashingFlag() {
        if (m_Owner.Alive())
            m_Flag = false;
    }
    // A copy would clear the flag when the first of the two guards ends, while the tap is still
    // being resolved.
    CrashingFlag(const CrashingFlag&) = delete;
    CrashingFlag& operator=(const CrashingFlag&) = delete;

private:
    bool& m_Flag;
    Engine::LifetimeWatch m_Owner;
};

struct ComboFeedback {
    const char* sound;
    const char* animation;
};

// What a group of `count` blocks sounds and shows; nothing below five.
const ComboFeedback* ComboFor(int count) {
    static constexpr ComboFeedback seven{"Game/Audios/sound_seven_bounus.mp3", "AnimationComboSeven0US"};
    static constexpr ComboFeedback six{"Game/Audios/sound_six_bounus.mp3", "AnimationComboSix0US"};
    static constexpr ComboFeedback five{"Game/Audios/sound_five_bounus.mp3", "AnimationComboFive0US"};
    // Seven is open-ended: a group of 12 gets the same feedback as one of 7, while five and six
    // match exactly.
    if (count >= 7)
        return &seven;
    if (count == 6)
        return &six;
    if (count == 5)
        return &five;
    return nullptr;
}

} // namespace

// ---- start and cells

void UIGameController::OnGameStart() {
    LoadAsync().Forget();
}

// The loads run strictly one after the other, and the members they fill stay empty until their
// turn, so callers have to check IsStarted() before building a board.
Engine::Task<void> UIGameController::LoadAsync() {
    using KorvoFramework::Res::AddressResTools;
    m_GameConfig = co_await AddressResTools::LoadAsset<CleanBlockConfig>(GameConfigPath);
    m_comboAnimConfig = co_await AddressResTools::LoadAsset<Game::ComboAnimConfig>(ComboAnimConfigPath);
    m_CleanBlockItemTemplate = co_await AddressResTools::LoadTemplate(CleanBlockItemPath);
    // The asset system reads a record named by a template only once a load of its type has
    // taught it how; the prop popup's template names the prop descriptions.
    m_GamePropConfig = co_await AddressResTools::LoadAsset<GamePropConfig>(GamePropConfigPath);
    ItemsList.clear();
    InitPosition();
    // Just the block configuration and the template decide whether a board can be built; a missing
    // combo or prop configuration does not hold the start back.
    m_Started = m_GameConfig && m_CleanBlockItemTemplate;
    if (!m_Started)
        Engine::Log::Error("the board's configuration or block template did not load");
}

void UIGameController::InitPosition() {
    m_ItemsPositionList.clear();
    for (int index = 0; index < BoardGrid::CellCount; ++index)
        m_ItemsPositionList.push_back(BoardGrid::CellPosition(index));
}

Engine::IntReactiveProperty& UIGameController::Score() const {
    return PlayerData::Instance().ScoreInfo();
}
Engine::IntReactiveProperty& UIGameController::Level() const {
    return PlayerData::Instance().LevelInfo();
}
// Computed from the current level on each call, so the result changes as soon as Level() does.
// ClearBoard therefore compares the score before it raises the level.
int UIGameController::TargetScore() const {
    return ScoreRules::TargetScore(Level().Value());
}

// Bound to the controller rather than to the board: a new board does not end this wait, which
// score labels and hints rely on. Work that must stop with its board uses Engine::Delay with the
// board's token instead.
Engine::FrameWait UIGameController::Wait(double milliseconds) const {
    return Engine::Delay(milliseconds, m_Destroyed.Token());
}

Engine::FrameWait UIGameController::NextFrame() const {
    return Engine::NextFrame(m_Destroyed.Token());
}

// Both sources are needed: m_Destroyed ends the hint, guide and label waits, m_Board ends a tap or
// an end clearing that is still waiting.
void UIGameController::OnSingletonDestory() {
    m_Destroyed.Cancel();
    m_Board.Cancel();
}

// ---- building a board

Engine::Task<void> UIGameController::CreateContent(Ref<Engine::GameObject> parent,
                                                   ClickAction OnClickedAction) {
    if (!m_Started)
        throw std::logic_error("a board needs the board configuration and the block template first");
    // The board before this one ends here: its tap or its end clearing stops at its next wait.
    m_Board.Cancel();
    // A cancelled source stays cancelled, so the new board needs a fresh one. Tokens handed out
    // earlier still report the old source's cancellation.
    m_Board = {};
    // Kept as a local copy because m_Board may already belong to a newer board when the drop-in
    // below has been awaited; asking m_Board then would miss that this board was overtaken.
    const Engine::CancellationToken board = m_Board.Token();
    m_IsgoldAniPlayed = false;
    m_IsEnd.SetValue(false);
    for (const Ref<CleanBlockItem>& block : ItemsList)
        if (block)
            Engine::Destroy(block->GetGameObject());
    // The list stays empty until the drop-in is over. OnClickedAction and CanUseProps test its
    // size, so taps and props are refused during that time.
    ItemsList.clear();

    const std::vector<std::string> names = m_GameConfig->MakeItems(ColumnCount, RowCount, Random());
    std::vector<ItemGroup> rows(RowCount);
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            // Cells count row by row: row 2, column 3 is cell 23. Names, positions and ItemsList
            // share this index.
            const int index = BoardGrid::Index(row, column);
            Engine::GameObject* object = m_CleanBlockItemTemplate->Instantiate(parent.Get());
            CleanBlockItem* block = object->GetComponent<CleanBlockItem>();
            if (!block)
                throw std::logic_error("the block template carries no CleanBlockItem");
            // Out of sight above its cell until its turn to drop comes.
            object->Transform().SetLocalPosition(m_ItemsPositionList[index] + Engine::Vector2(0, DropHeight));
            // The parameter hides the method of the same name here, so the block receives the
            // caller's callback and not the controller's own tap handler.
            block->OnClickedAction = OnClickedAction;
            block->SetColor(names[index], *m_GameConfig);
            block->RowIndex = row;
            block->ColumnIndex = column;
            rows[row].push_back(block);
        }
    }

    // ItemsAni consumes its argument, while the rows are needed again after the wait, either to
    // fill ItemsList or to destroy the blocks of an overtaken board.
    std::vector<ItemGroup> dropping = rows;
    co_await ItemsAni(std::move(dropping));
    if (board.IsCancellationRequested()) {
        // A newer board was started while this one dropped in: it owns the board now.
        for (const ItemGroup& row : rows)
            for (const Ref<CleanBlockItem>& block : row)
                if (block)
                    Engine::Destroy(block->GetGameObject());
        co_return;
    }
    // Appending the rows in ascending order, each with its columns in order, makes a block's
    // position in the list equal to its cell index.
    for (const ItemGroup& row : rows)
        ItemsList.insert(ItemsList.end(), row.begin(), row.end());
    // Has to follow the filling of ItemsList; on the empty list it would find no groups, and
    // neither the guide nor the hint would have a target.
    CheckHint();

    // UserGuideShow() is true once the first removal has been made (see UpdateGuideAfterTap).
    // Until then the player is pointed at a block and no idle hint is scheduled.
    if (LocalStorage::UserGuideShow()) {
        m_HintRoutine = DelayHintAnimate();
    } else if (!m_HitItemsGroups.empty()) {
        Engine::Task<void> guide = PointGuideLater(FindAnotherCanClickItem());
        co_await guide;
    }
}

Engine::Task<void> UIGameController::PointGuideLater(Ref<CleanBlockItem> target) {
    co_await Wait(FirstGuideDelayMs);
    // The target may have been destroyed during the wait, for example by a newer board; then no
    // guide is shown.
    if (!target)
        co_return;
    ShowGuide(*target, FirstGuideTip);
    Util::EventAnalysisUtil::TraceVEvent("cus_tutorial_play_step1");
}

// Rows start from the highest index down, one frame apart, and run on unawaited. With ten rows and
// columns the block at row 9, column 0 drops first and the one at row 0, column 9 follows 18
// frames later, so this task ends before the last blocks have started.
Engine::Task<void> UIGameController::ItemsAni(std::vector<ItemGroup> rows) {
    for (int row = RowCount - 1; row >= 0; --row) {
        ColumnAni(row, rows[static_cast<std::size_t>(row)]).Forget();
        co_await NextFrame();
    }
}

Engine::Task<void> UIGameController::ColumnAni(int row, ItemGroup blocks) {
    for (int column = 0; column < static_cast<int>(blocks.size()); ++column) {
        // A newer board may destroy this block between two frames; its turn is then skipped, but
        // the frame still passes.
        if (CleanBlockItem* block = blocks[static_cast<std::size_t>(column)].Get()) {
            const Engine::Vector2 cell =
                m_ItemsPositionList[static_cast<std::size_t>(BoardGrid::Index(row, column))];
            Engine::RectTransform& transform = block->Transform();
            transform.SetLocalPosition(cell + Engine::Vector2(0, DropHeight));
            TransformTweens::LocalMove(transform, cell, DropSeconds);
        }
        co_await NextFrame();
    }
}

// ---- groups

BoardColours UIGameController::Colours() const {
    // Empty cells keep the value-initialised colour, so the result covers the whole grid whatever
    // ItemsList holds.
    BoardColours colours{};
    for (std::size_t index = 0; index < ItemsList.size() && index < colours.size(); ++index)
        if (const CleanBlockItem* block = ItemsList[index].Get())
            colours[index] = block->ImageName;
    return colours;
}

// Appends to both lists and keeps them parallel: entry i of one belongs to entry i of the other.
// Callers that want just this group must pass cleared lists.
void UIGameController::FindNearSameItems(ItemGroup& itemList, std::vector<int>& indexList,
                                         const CleanBlockItem& item) const {
    const int start = CellOf(item);
    // Comparing the address matters because a block keeps its row and column while it drops in and
    // after it was removed. Without the check such a block would start a search from whatever now
    // occupies that cell.
    if (start < 0 || start >= static_cast<int>(ItemsList.size()) || ItemsList[start].Get() != &item)
        return; // not on the board (yet): no cells to search
    const std::size_t known = indexList.size();
    GroupSearch::FindNearSame(Colours(), start, indexList);
    // Cells that were in the list before the search are skipped, as their blocks are not this
    // call's to add.
    for (std::size_t i = known; i < indexList.size(); ++i)
        itemList.push_back(ItemsList[static_cast<std::size_t>(indexList[i])]);
}

UIGameController::ItemGroup UIGameController::SortItemList(const ItemGroup& list) {
    ItemGroup sorted = list;
    std::sort(sorted.begin(), sorted.end(), [](const Ref<CleanBlockItem>& a, const Ref<CleanBlockItem>& b) {
        const CleanBlockItem* first = a.Get();
        const CleanBlockItem* second = b.Get();
        // std::sort requires a strict weak ordering, so two nulls must compare as neither before
        // the other, and a null must come before a block from whichever side it is asked.
        if (!first || !second)
            return !first && second; // nulls first, and two nulls are equal
        return RemovalOrder::Before(first->ColumnIndex, first->RowIndex, second->ColumnIndex,
                                    second->RowIndex);
    });
    return sorted;
}

// Rebuilds both group lists from scratch in the same order, so index i names the same group as
// cells in one and as blocks in the other.
void UIGameController::CheckHint() {
    m_HitIndexGroups = GroupSearch::FindGroups(Colours());
    m_HitItemsGroups.clear();
    for (const std::vector<int>& cells : m_HitIndexGroups) {
        ItemGroup group;
        for (int cell : cells)
            group.push_back(ItemsList[static_cast<std::size_t>(cell)]);
        m_HitItemsGroups.push_back(std::move(group));
    }
}

Ref<CleanBlockItem> UIGameController::FindAnotherCanClickItem() {
    if (m_HitItemsGroups.empty())
        return nullptr;
    // The upper bound of Range is exclusive, so passing the size yields a valid index. The draw
    // favours groups, not blocks: a block in a small group is likelier to be picked than one in a
    // large group.
    const ItemGroup& group = m_HitItemsGroups[static_cast<std::size_t>(
        Random().Range(0, static_cast<int>(m_HitItemsGroups.size())))];
    return group[static_cast<std::size_t>(Random().Range(0, static_cast<int>(group.size())))];
}

// ---- hint

Engine::Task<void> UIGameController::DelayHintAnimate() {
    // The groups are read after the wait, so the hint uses the state of the latest CheckHint and
    // not the one at the time it was scheduled.
    co_await Wait(HintDelayMs);
    if (m_HitItemsGroups.empty())
        co_return;
    // The last group of two or more is never the one hinted.
    const int count = static_cast<int>(m_HitItemsGroups.size());
    // With four groups the draw gives index 0, 1 or 2. With a single group both bounds are 0, and
    // index 0 is that group.
    const ItemGroup& group = m_HitItemsGroups[static_cast<std::size_t>(Random().Range(0, count - 1))];
    for (const Ref<CleanBlockItem>& block : group) {
        if (!block)
            continue;
        Engine::RectTransform& transform = block->Transform();
        // One loop lasts 0.3 + 0.6 + 0.3 = 1.2 s and ends at scale 1, where the next one begins,
        // so the pulse has no jump. It repeats until StopHintDelayAnimate kills it, which is why
        // the tween is kept.
        Engine::Sequence pulse = Engine::TweenRunner::Current().NewSequence(transform);
        pulse.Append(TransformTweens::Scale(transform, {1.05f, 1.05f}, 0.3).SetEase(Engine::Ease::Linear))
            .Append(TransformTweens::Scale(transform, {0.95f, 0.95f}, 0.6).SetEase(Engine::Ease::Linear))
            .Append(TransformTweens::Scale(transform, {1.0f, 1.0f}, 0.3).SetEase(Engine::Ease::Linear))
            .SetLoops(Engine::TweenCore::Endless);
        m_HintAniTweens.push_back(pulse);
    }
}

void UIGameController::StopHintDelayAnimate() {
    m_HintRoutine = {};
    for (const Engine::Tween& pulse : m_HintAniTweens)
        pulse.Kill(true);
    m_HintAniTweens.clear();
}

// ---- a tap

Engine::Task<void> UIGameController::OnClickedAction(Ref<CleanBlockItem> item) {
    // The size is a test for a playable board, not for the number of blocks: removed blocks leave
    // null entries, so it stays at the cell count until the final clearing empties the list.
    if (!item || ItemsList.size() != static_cast<std::size_t>(BoardGrid::CellCount))
        co_return; // no board to play on yet
    // Lives in this coroutine's frame, so the flag also covers the end clearing that ResolveTap
    // awaits, and CanUseProps refuses props all that time.
    CrashingFlag crashing(m_IsCrashing, GetLifetime().Watch());
    // Comes before any removal, so that no pulse keeps scaling a block that is being taken away.
    StopHintDelayAnimate();
    if (_isChangClicked) {
        Engine::Task<void> changing = OpenColourChoice(item);
        co_await changing;
        co_return;
    }
    // A new board started meanwhile (the restart button) ends this resolution at its next wait.
    Engine::Task<void> resolving = ResolveTap(item, m_Board.Token());
    Engine::Task<void> quiet = UntilBoardEnds(std::move(resolving));
    co_await quiet;
}

// Swallows cancellation alone; any other exception still reaches the awaiting caller. It is static
// because the cancellation may come from the controller's own end, and so it touches no member.
Engine::Task<void> UIGameController::UntilBoardEnds(Engine::Task<void> work) {
    try {
        co_await work;
    } catch (const Engine::OperationCanceledException&) {
        // Its board went: a newer board (or none) owns the cells now, nothing is left to do.
    }
}

Engine::Task<void> UIGameController::OpenColourChoice(Ref<CleanBlockItem> item) {
    using KorvoFramework::UI::UIManager;
    Engine::Task<Ref<UIChangePopup>> opening =
        UIManager::Instance()->OpenUIAsync<UIChangePopup>(ChangePopupPath, {}, {});
    Ref<UIChangePopup> popup = co_await opening;
    if (popup) {
        // Captures the block by value, since the popup can call this long after the coroutine has
        // returned. The block is tested again because its board may have gone by then.
        popup->OnSelectedAction = [item](CleanBlockItem& sample) {
            if (item)
                item->CopyColorFrom(sample);
        };
        popup->SetOriginItem(item);
    }
    // The prop is disarmed once the opening is over, not when a colour is picked, and also when no
    // popup came back.
    _isChangClicked = false;
}

// A tap on a lone block without the hammer removes nothing, but still reaches CheckGameIsEnd. That
// restarts the hint timer which OnClickedAction has just stopped.
Engine::Task<void> UIGameController::ResolveTap(Ref<CleanBlockItem> item, Engine::CancellationToken board) {
    m_NearItemsList.clear();
    m_NearItemIndexList.clear();
    FindNearSameItems(m_NearItemsList, m_NearItemIndexList, *item);
    const int count = static_cast<int>(m_NearItemsList.size());
    // The hammer lifts the minimum of two: it removes a lone block, and on a larger group it takes
    // the whole group.
    if (count > 1 || _hammerClicked) {
        Engine::Task<void> removing = RemoveGroup(count, board);
        co_await removing;
    }
    // SettleBoard has already put the blocks into their final cells, so the group search below may
    // run after 150 ms although the fall tweens last 450 ms.
    if (count > 1 || (_hammerClicked && count >= 1))
        co_await Engine::Delay(AfterSettleMs, board);
    CheckHint();
    if (_hammerClicked) {
        _hammerClicked = false;
        // The hint waits for the next tap; with no group left no tap would come, so the end
        // test does not wait.
        if (!m_HitItemsGroups.empty())
            co_return;
        co_await CheckGameIsEnd();
        co_return;
    }
    // RemoveGroup has updated the flag by now: the player's first removal sets it, which brings up
    // the second guide step here, and the next removal clears it.
    if (count > 1 && m_NeedFindAnotherCanClickItem)
        ShowCashRewardGuide(FindAnotherCanClickItem());
    co_await CheckGameIsEnd();
}

Engine::Task<void> UIGameController::RemoveGroup(int count, Engine::CancellationToken board) {
    m_NearItemsList = SortItemList(m_NearItemsList);
    OnPlayComboAnimation(count).Forget();
    PlaySlotMachineAnimation(count);
    // The member list can be refilled by another tap while this coroutine waits; the local copy
    // keeps the loop on its own group.
    const ItemGroup group = m_NearItemsList;
    for (int position = 0; position < count; ++position) {
        const Ref<CleanBlockItem>& block = group[static_cast<std::size_t>(position)];
        if (!block)
            continue;
        // The score depends on the place in the removal order, so the sorting above also decides
        // which block shows which points.
        const int score = ScoreRules::BlockScore(position);
        // Taken before the wait, because the block may no longer exist when its cell is emptied.
        const int cell = CellOf(*block);
        Ref<CleanBlockScoreItem> label = SpawnScoreLabel(*block, score);
        block->OnDestoryContent().Forget();
        Engine::MessageBroker::Default().Publish(BlockCrushed{});
        // The label belongs to the player's score, not to the board: it shows and counts even
        // when a new board ends this removal meanwhile.
        ShowScoreLabelLater(label, score, count * static_cast<int>(BlockRemovalMs)).Forget();
        co_await Engine::Delay(BlockRemovalMs, board);
        // If the board is cancelled, the wait above throws and this write is skipped. Otherwise it
        // could empty a cell of the newer board or index a list that is still empty.
        ItemsList[static_cast<std::size_t>(cell)] = nullptr;
    }
    co_await Engine::Delay(AfterRemovalMs, board);
    UpdateGuideAfterTap();
    SettleBoard();
}

// For a group of 3 the blocks start at 0, 90 and 180 ms. Their labels show 90 ms later, wait
// another 3 x 90 = 270 ms and take off at 360, 450 and 540 ms, so the first leaves after the last
// has appeared.
Engine::Task<void> UIGameController::ShowScoreLabelLater(Ref<CleanBlockScoreItem> label, int score,
                                                         int delay) {
    co_await Wait(BlockRemovalMs);
    if (label)
        label->OnScoreItemShow();
    // Without a label (a template without one) the score still counts, at once.
    OnPlayBlockItemScoreCollect(label, score, delay);
}

Ref<CleanBlockScoreItem> UIGameController::SpawnScoreLabel(CleanBlockItem& block, int score) const {
    if (!block.scoreTemplate)
        return nullptr;
    // The label is attached one level above the blocks' container, so it does not go with the
    // block it stands for. Without such an ancestor it has no parent.
    Engine::RectTransform* container = block.Transform().Parent();
    Engine::RectTransform* above = container ? container->Parent() : nullptr;
    Engine::GameObject* object =
        Engine::Instantiate(*block.scoreTemplate, above ? &above->GetGameObject() : nullptr);
    object->SetActive(false);
    // Uses the world position, because label and block have different parents and a local position
    // would not carry over.
    object->Transform().SetPosition(block.Transform().Position());
    CleanBlockScoreItem* label = object->GetComponent<CleanBlockScoreItem>();
    if (label)
        label->SetScore(score);
    return label;
}

// Expects ItemsList to hold the full grid with nulls as gaps; the positions and indices below
// depend on it.
void UIGameController::SettleBoard() {
    BoardGravity::Occupancy cells{};
    for (std::size_t index = 0; index < ItemsList.size(); ++index)
        cells[index] = static_cast<bool>(ItemsList[index]);
    // The order of the moves matters: each one reads the list as the moves before it left it, so
    // they must be applied one by one as delivered.
    for (const BlockMove& move : BoardGravity::Settle(cells)) {
        Ref<CleanBlockItem> block = ItemsList[static_cast<std::size_t>(move.From)];
        ItemsList[static_cast<std::size_t>(move.From)] = nullptr;
        ItemsList[static_cast<std::size_t>(move.To)] = block;
        // Row and column must follow the list entry at once. CellOf relies on them, and
        // FindNearSameItems ignores a block whose own cell does not hold it.
        block->RowIndex = BoardGrid::Row(move.To);
        block->ColumnIndex = BoardGrid::Column(move.To);
        Engine::RectTransform& transform = block->Transform();
        const Engine::Vector2 cell = m_ItemsPositionList[static_cast<std::size_t>(move.To)];
        if (move.Kind == BlockMoveKind::Fall) {
            Engine::TweenRunner::Current()
                .NewSequence(transform)
                .Append(
                    TransformTweens::LocalMove(transform, cell, StepSeconds).SetEase(Engine::Ease::OutQuart))
                .Append(TransformTweens::LocalMoveY(transform, cell.y + BounceHeight, StepSeconds))
                .Append(TransformTweens::LocalMoveY(transform, cell.y, StepSeconds));
            if (Engine::Animation* animation = block->GetComponent<Engine::Animation>())
                animation->Play("BlockItemAnimation");
        } else {
            TransformTweens::LocalMove(transform, cell, StepSeconds)
                .SetDelay(ShiftDelaySeconds)
                .SetEase(Engine::Ease::OutQuart);
        }
    }
}

// ---- end of a board

Engine::Task<void> UIGameController::CheckGameIsEnd() {
    // Reads the groups of the last CheckHint, so that has to run after the board's last change and
    // before this call.
    if (!m_HitItemsGroups.empty()) {
        m_HintRoutine = DelayHintAnimate();
        co_return;
    }
    Engine::Log::Info("无可消除的");
    // The last group's labels are still flying: the board ends with their points.
    if (Score().Value() + m_ScoreInFlight >= TargetScore())
        PlayMissionSuccessAnim();
    // Awaited rather than forgotten, so the tap counts as being resolved until the board has been
    // cleared and its outcome settled.
    co_await OnEndDestory();
}

Engine::Task<void> UIGameController::OnEndDestory() {
    // A new board started during the clearing takes over: this one settles nothing.
    Engine::Task<void> clearing = ClearBoard(m_Board.Token());
    Engine::Task<void> quiet = UntilBoardEnds(std::move(clearing));
    co_await quiet;
}

Engine::Task<void> UIGameController::ClearBoard(Engine::CancellationToken board) {
    co_await Engine::Delay(EndClearingDelayMs, board);
    ItemGroup remaining;
    for (const Ref<CleanBlockItem>& block : ItemsList)
        if (block)
            remaining.push_back(block);
    remaining = SortItemList(remaining);
    // Emptied before the blocks go one by one: from here on taps and props find no playable board,
    // and the loop works on its own list.
    ItemsList.clear();
    for (const Ref<CleanBlockItem>& block : remaining) {
        if (block)
            block->OnDestoryContent().Forget();
        co_await Engine::Delay(BlockRemovalMs, board);
    }
    co_await Engine::Delay(OutcomeDelayMs, board);
    // A big last group's labels may land later than that; the outcome counts every one.
    std::function<bool()> landed = [this] { return m_ScoreInFlight == 0; };
    // With no blocks left over, this point comes 2240 ms after the last removal step begins, while
    // that block's label lands after 690 + 90 x count ms. From 18 blocks on the label is the later
    // one, and deciding without this wait would miss its points.
    co_await Engine::WaitUntil(std::move(landed), board);
    if (Score().Value() < TargetScore()) {
        m_IsEnd.SetValue(true);
        co_return;
    }
    // Announces the number of passed levels plus one, so the first pass sends 1; CompleteLevel is
    // not written here. The message goes out before Level changes.
    Engine::MessageBroker::Default().Publish(LevelPassed{PlayerData::Instance().CompleteLevel().Value() + 1});
    Level().SetValue(Level().Value() + 1);
}

// ---- score

void UIGameController::OnPlayBlockItemScoreCollect(Ref<CleanBlockScoreItem> label, int score, int delay) {
    // Counted before the flight starts, and LandScore must later take out the same amount once. A
    // score added here but never landed would keep ClearBoard waiting. The last label of a group
    // gets here 90 ms after its block's step begins, well before the end test adds the sum.
    m_ScoreInFlight += score;
    ScoreCollectAsync(label, score, delay).Forget();
}

Engine::Task<void> UIGameController::ScoreCollectAsync(Ref<CleanBlockScoreItem> label, int score, int delay) {
    co_await Wait(delay);
    // The points count without a flight when there is nowhere to fly to or nothing to fly.
    // ScoreLabelLanded is not published in that case.
    if (!m_ScoreTarget || !label) {
        if (label)
            Engine::Destroy(label->GetGameObject());
        LandScore(score);
        co_return;
    }
    Engine::RectTransform& transform = label->Transform();
    // The flight's wait carries no cancellation token, so the controller may be gone when it ends.
    // The reference is checked before any member is used.
    Ref<UIGameController> self = this;
    Engine::Sequence flight =
        Engine::TweenRunner::Current()
            .NewSequence(transform)
            .Append(TransformTweens::Move(transform, m_ScoreTarget->Position(), FlightSeconds)
                        .SetEase(Engine::Ease::Linear))
            .Insert(0, TransformTweens::Scale(transform, {0.75f, 0.75f}, FlightSeconds)
                           .SetEase(Engine::Ease::Linear));
    // A flight cut short (its label destroyed on the way) still brings its points.
    Engine::Task<void> flying = flight.WaitForCompletion();
    co_await flying;
    if (label)
        Engine::Destroy(label->GetGameObject());
    // Sent ahead of LandScore, so Score() does not yet include these points at this moment. It
    // needs no member and goes out even without the controller.
    Engine::MessageBroker::Default().Publish(ScoreLabelLanded{score});
    if (self)
        self->LandScore(score);
}

void UIGameController::LandScore(int score) {
    // Leaves the flight sum before entering the score, so whoever reacts to the score change never
    // finds these points in both.
    m_ScoreInFlight -= score;
    AddScore(score);
}

void UIGameController::AddScore(int score) {
    Score().SetValue(Score().Value() + score);
    // The score is cumulative, so each landing after the goal passes this test as well; the flag,
    // reset by CreateContent, limits the animation to one per board.
    if (Score().Value() >= TargetScore() && !m_IsgoldAniPlayed) {
        m_IsgoldAniPlayed = true;
        PlayGoldCompetionAnim();
    }
}

Engine::Task<void> UIGameController::OnPlayComboAnimation(int count) {
    const ComboFeedback* combo = ComboFor(count);
    if (!combo)
        co_return;
    KorvoFramework::Audio::AudioManager::Instance()->PlaySound(combo->sound);
    Engine::Task<void> playing = TextAnimationController::Instance()->WaitForTextAnimationFinish(
        std::string(TextAnimationsPath) + combo->animation, "AnimationCombo", true);
    co_await playing;
}

void UIGameController::PlayGoldCompetionAnim() {
    TextAnimationController::Instance()->Play(std::string(TextAnimationsPath) + "GoalcompletionUS",
                                              "Goalcompletion", true);
}

void UIGameController::PlayMissionSuccessAnim() {
    // Labels landing after this would play the goal's animation over the level's.
    m_IsgoldAniPlayed = true;
    KorvoFramework::Audio::AudioManager::Instance()->PlaySound("Game/Audios/sound_success.mp3");
    TextAnimationController::Instance()->Play(std::string(TextAnimationsPath) + "MissionSuccessAnimationUS",
                                              "MissionSuccessAnimation", true);
    // A player who opened and left the withdrawal page during level 1 went on to win it.
    if (Level().Value() == 1 && !LocalStorage::IsFirstInWithDrawAtLevel1Return().Value() &&
        LocalStorage::IsFirstInWithDrawAtLevel1ReturnWin().Value()) {
        // Cleared before the event is sent, so a later win does not report it again unless the
        // flag is set anew.
        LocalStorage::IsFirstInWithDrawAtLevel1ReturnWin().SetValue(false);
        Util::EventAnalysisUtil::TraceVEvent("Churn_Redeem_Click_Return_Win", std::nullopt,
                                             SDKBridge::Event::EventPlatform::GA);
    }
}

// ---- props

void UIGameController::OnChangeClicked() {
    _isChangClicked = true;
    // OnClickedAction tests the colour change first; with both armed, a tap would open the popup
    // and leave the hammer for the tap after it.
    _hammerClicked = false;
}

void UIGameController::OnHammerClicked() {
    _hammerClicked = true;
    _isChangClicked = false;
}

// Removed blocks leave null entries, so a half-empty board still qualifies; one that is dropping
// in or has been cleared has an empty list and does not.
bool UIGameController::CanUseProps() const {
    return ItemsList.size() == static_cast<std::size_t>(BoardGrid::CellCount) && !m_IsCrashing;
}

void UIGameController::OnRefreshClicked() {
    if (!CanUseProps())
        return;
    // Draws names for a full grid although some cells may be empty. Each remaining block takes the
    // name at its own cell, and the surplus names are ignored.
    const std::vector<std::string> names = m_GameConfig->MakeItems(ColumnCount, RowCount, Random());
    for (const Ref<CleanBlockItem>& block : ItemsList)
        if (block)
            block->SetColor(names[static_cast<std::size_t>(CellOf(*block))], *m_GameConfig);
    // The old pulses and wait belong to groups that the new colours have broken up, so they end
    // before the groups are searched again and a new wait begins.
    StopHintDelayAnimate();
    CheckHint();
    m_HintRoutine = DelayHintAnimate();
}

// ---- what the pages hear: guide and slot machine

void UIGameController::ShowGuide(CleanBlockItem& target, const std::string& tip) {
    Engine::MessageBroker::Default().Publish(GuideShown{&target, tip, false});
}

void UIGameController::HideGuide() {
    Engine::MessageBroker::Default().Publish(GuideHidden{});
}

// Runs after removals, not after every tap, so tapping a lone block leaves the guide standing. The
// first removal ends step one and requests step two; the next one hides step two and ends the
// guide for good.
void UIGameController::UpdateGuideAfterTap() {
    if (!LocalStorage::UserGuideShow()) {
        HideGuide();
        LocalStorage::SetUserGuideShow(true);
        m_NeedFindAnotherCanClickItem = true;
        Engine::MessageBroker::Default().Publish(FirstTapResolved{});
    } else if (m_NeedFindAnotherCanClickItem) {
        HideGuide();
        m_NeedFindAnotherCanClickItem = false;
    }
}

void UIGameController::ShowCashRewardGuide(Ref<CleanBlockItem> target) {
    if (!target || PlayerData::Instance().CompleteLevel().Value() > 0) {
        // Drops the request, so the next removal does not try to hide a guide that was never
        // shown.
        m_NeedFindAnotherCanClickItem = false;
        return;
    }
    Engine::MessageBroker::Default().Publish(GuideShown{target, SecondGuideTip, true});
}

// Sent before the first block goes, with the size of the whole group; a hammer blow on a lone
// block reports 1.
void UIGameController::PlaySlotMachineAnimation(int count) {
    Engine::MessageBroker::Default().Publish(GroupRemovalStarted{count});
}

} // namespace Tesselle::UI::Game

/*
 * Drives a recycling list view through jumps and timed snaps and checks which cells it shows, how
 * many it keeps and when it reports the end of a snap. The list asks the provider given to
 * Initialize for a cell per index, and the provider takes one from NewItem and writes its symbol.
 * Two counters in the fixture record provider calls and finished snaps. Snaps need frames to run,
 * while the results of MoveToItem are read straight away.
 */
#include "UiScene.h"

#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace Engine {
namespace {

// A slot reel: an endless list of 6 symbols, each cell 150 tall, in a 150 × 450 window.
class RecyclingListViewTest : public UiScene {
protected:
    static constexpr int SymbolCount = 6;

    RecyclingListViewTest() {
        Canvas* canvas = MakeCanvas("Canvas");
        GameObject* reel = MakeElement(canvas->GetGameObject(), "Reel", {}, {150, 450});
        reel->AddComponent<RectMask2D>();
        GameObject* content = MakeElement(*reel, "Content", {}, {150, 450});
        GameObject* cell = MakeElement(*content, "UISlotItem", {}, {150, 150});
        cell->AddComponent<Text>();
        // The cell serves as the template, so it is hidden and does not show as a row of its own.
        // It remains a child of the content.
        cell->SetActive(false);
        list = reel->AddComponent<RecyclingListView>();
        list->SetContent(&content->Transform());
        list->AddItemTemplate(*cell);
        list->onSnapFinished.AddListener([this] { ++snapsFinished; });
        list->Initialize(RecyclingListView::Endless, [this](RecyclingListView& view, int index) {
            GameObject* item = view.NewItem("UISlotItem");
            // Negative indices are mirrored rather than wrapped: -1 gives symbol 1, not 5.
            item->GetComponent<Text>()->SetText(std::to_string(std::abs(index) % SymbolCount));
            ++provided;
            return item;
        });
    }

    std::string SymbolAt(int index) const {
        GameObject* item = list->ShownItem(index);
        // An index outside the shown range has no item and reads as "none".
        return item ? item->GetComponent<Text>()->GetText() : "none";
    }

    // These initializers run before the constructor body, so the list assigned there is kept.
    RecyclingListView* list = nullptr;
    int snapsFinished = 0;
    int provided = 0;
};

TEST_F(RecyclingListViewTest, SnappingToIndex52ShowsSymbol4AtTheStartAndReportsTheEndOnce) {
    list->MoveToItem(SymbolCount - 1);
    EXPECT_EQ(SymbolAt(5), "5");
    // The target is 4 + 48 = 52, which is 47 cells of 150 from index 5: 7050 units, or at least
    // 3.9 seconds.
    list->SnapTo(4 + 8 * SymbolCount, 1800);
    loop.RunFrames(30);
    EXPECT_TRUE(list->IsSnapping()) << "7000 units at most 1800 a second take a while";
    EXPECT_EQ(snapsFinished, 0);

    ASSERT_TRUE(loop.RunUntil([&] { return !list->IsSnapping(); }, 600));
    EXPECT_EQ(list->ItemIndexAtStart(), 52);
    EXPECT_EQ(SymbolAt(52), "4");
    EXPECT_EQ(SymbolAt(53), "5");
    EXPECT_EQ(SymbolAt(54), "0");
    // The extra frames would let a repeated report show up in the count.
    loop.RunFrames(60);
    EXPECT_EQ(snapsFinished, 1) << "reported once, when it ended";

    // The item at the start really sits at the top edge of the window.
    GameObject* first = list->ShownItem(52);
    EXPECT_NEAR(first->Transform().WorldCorners()[1].y, list->Transform().WorldCorners()[1].y, 1e-3f);
}

TEST_F(RecyclingListViewTest, KeepsOnlyTheVisibleItemsAndReusesThemAsItScrolls) {
    list->MoveToItem(0);
    // The window of 450 holds exactly three cells of 150.
    EXPECT_EQ(list->ShownItemCount(), 3u);
    list->SnapTo(100, 5000);
    loop.RunUntil([&] { return !list->IsSnapping(); }, 600);
    EXPECT_EQ(list->ShownItemCount(), 3u);
    EXPECT_GT(provided, 100) << "every index on the way was asked for";
    const GameObject& content = list->ShownItem(100)->Transform().Parent()->GetGameObject();
    // The count includes the hidden template, which lives under the same parent.
    EXPECT_LE(content.ChildCount(), 6u) << "cells are recycled, not made anew";
}

TEST_F(RecyclingListViewTest, AnEndlessListShowsNegativeIndicesToo) {
    list->MoveToItem(-2, 0);
    EXPECT_EQ(SymbolAt(-2), "2");
    EXPECT_EQ(SymbolAt(-1), "1");
    EXPECT_EQ(SymbolAt(0), "0");
    EXPECT_EQ(list->ItemIndexAtStart(), -2);
}

TEST_F(RecyclingListViewTest, SnappingBackwardsAndToWhereItIsBothFinish) {
    list->MoveToItem(10);
    list->SnapTo(3, 1800);
    loop.RunUntil([&] { return !list->IsSnapping(); }, 600);
    EXPECT_EQ(list->ItemIndexAtStart(), 3);
    // The target is already at the start, yet this snap must also report its end, and within one
    // frame.
    list->SnapTo(3, 1800);
    loop.RunFrame();
    EXPECT_EQ(snapsFinished, 2);
}

TEST_F(RecyclingListViewTest, AnUnknownTemplateNameIsAnError) {
    EXPECT_THROW(list->NewItem("NoSuchCell"), std::invalid_argument);
}

} // namespace
} // namespace Engine

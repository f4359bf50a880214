/*
 * Checks how toggles change state when clicked or set from code, and how a group keeps its members
 * in step. The fixture puts three toggles into one group and gives each a listener that writes to
 * a shared log, so a test can check the order of changes as well as the final state. Clicks go
 * through the event system at the same positions the fixture used.
 */
#include "UiScene.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

class ToggleTest : public UiScene {
protected:
    // Three amount cells in a row, in one group, each logging its changes.
    ToggleTest() {
        GameObject* area = MakeElement(canvas->GetGameObject(), "WithDrawArea", {}, {600, 100});
        group = area->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            Toggle* toggle =
                MakeWidget<Toggle>(*area, "Item" + std::to_string(i), {-200.0f + 200 * i, 0}, {150, 100});
            GameObject* mark = MakeElement(toggle->GetGameObject(), "Check", {}, {50, 50});
            // Set before the listener is added, so the log starts empty.
            toggle->SetIsOnWithoutNotify(false);
            toggle->SetGroup(group);
            // Writes entries such as "2+" for on and "0-" for off. The index is captured by value
            // because the loop variable is gone when the listener runs.
            toggle->onValueChanged.AddListener(
                [this, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
            marks.push_back(mark->AddComponent<Image>());
            toggles.push_back(toggle);
        }
    }
    // Uses the same formula as the constructor: centres at -200, 0 and 200.
    void ClickItem(int i) { events.Click(Screen({-200.0f + 200 * i, 0})); }

    Canvas* canvas = MakeCanvas("Canvas");
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<Image*> marks;
    std::vector<std::string> log;
};

TEST_F(ToggleTest, InAGroupTurningOneOnTurnsTheOthersOff) {
    toggles[0]->SetIsOn(true);
    ClickItem(2);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    // The toggle that gives way reports before the one that was clicked.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
}

TEST_F(ToggleTest, AGroupThatAllowsNoSwitchingOffKeepsTheOnToggleOn) {
    toggles[1]->SetIsOn(true);
    ClickItem(1);
    EXPECT_TRUE(toggles[1]->IsOn());
    // The same click that was refused above now turns the toggle off, leaving none on.
    group->SetAllowSwitchOff(true);
    ClickItem(1);
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, SettingWithoutNotifyChangesTheStateButCallsNoListener) {
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(toggles[0]->CheckMark(), nullptr) << "no check mark was wired in code";
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresClicks) {
    toggles[0]->SetInteractable(false);
    ClickItem(0);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace Engine

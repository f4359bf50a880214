/*
 * Gives asset tests a main loop on a virtual clock, the world and asset system that loop serves,
 * and two components for test prefabs and scenes to carry. Files name a component by a string, so
 * both are registered before a test body loads anything. Await drives the loop until a load is
 * done, and the warnings logged meanwhile are collected for Contains to search.
 */
#pragma once

#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneComponents.h"
#include "engine/scene/World.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

// The panel component of the example prefab in assets/README.md.
class RewardPanelView : public Component {
public:
    Ref<Text> title;
    Ref<Button> closeButton;
    std::vector<Ref<Image>> stars;
    Ref<Image> closeIcon;
    Ref<GameObject> burstTemplate;
    int reward = 0;

    // Left out of DeclareFields, as is animationEvents: the run fills these two, not the prefab
    // file.
    int closeClicks = 0;
    std::vector<std::string> animationEvents;

    void OnCloseClicked() { ++closeClicks; }

    static void DeclareFields(FieldList<RewardPanelView>& fields) {
        fields.Add("title", &RewardPanelView::title);
        fields.Add("closeButton", &RewardPanelView::closeButton);
        fields.Add("stars", &RewardPanelView::stars);
        fields.Add("closeIcon", &RewardPanelView::closeIcon);
        fields.Add("burstTemplate", &RewardPanelView::burstTemplate);
        fields.Add("reward", &RewardPanelView::reward);
        fields.Method("OnCloseClicked", &RewardPanelView::OnCloseClicked);
    }

protected:
    void OnAnimationEvent(const std::string& function, const std::string&) override {
        animationEvents.push_back(function);
    }
};

// On the first root of the test scene: sees, when it wakes, whether the other root is in place.
class SceneProbe : public Component {
public:
    Ref<GameObject> page;
    bool pageWasThere = false;

    static void DeclareFields(FieldList<SceneProbe>& fields) { fields.Add("page", &SceneProbe::page); }

protected:
    void Awake() override {
        // An unset reference gives false without a lookup. Inactive objects count, so a page that
        // is there but switched off is still found.
        pageWasThere = page && GetWorld().Find("Canvas/Page", IncludeInactive::Yes) == page.Get();
    }
};

// Collects the warnings logged while it lives.
struct LoggedWarnings {
    // The listener keeps the address of this object, which therefore must not be copied or moved
    // while it listens.
    LoggedWarnings() {
        // Keeps expected warnings out of the test output; the listener still receives them.
        Log::SetStderrLevel(LogLevel::Error);
        id = Log::AddListener(ListenerThread::MainOnly, [this](const LogMessage& message) {
            if (message.level == LogLevel::Warning)
                messages.push_back(message.text);
        });
    }
    ~LoggedWarnings() {
        Log::RemoveListener(id);
        Log::SetStderrLevel(LogLevel::Log);
    }
    bool Contains(const std::string& part) const {
        for (const std::string& message : messages)
            if (message.find(part) != std::string::npos)
                return true;
        return false;
    }
    Log::ListenerId id;
    std::vector<std::string> messages;
};

class AssetFixture : public ::testing::Test {
protected:
    AssetFixture() {
        ComponentRegistry& registry = loop.Service<ComponentRegistry>();
        RegisterSceneComponents(registry);
        RegisterUiComponents(registry);
        registry.Register<RewardPanelView>("RewardPanelView");
        registry.Register<SceneProbe>("SceneProbe");
    }

    // Runs frames until the task is done (a load takes one), then gives its result.
    template <class T> T Await(Task<T> task) {
        // ASSERT needs a void function, so a task that is not done in time is reported here and
        // GetResult is called all the same. A failed load throws from there, which tests rely on.
        EXPECT_TRUE(loop.RunUntil([&] { return task.IsCompleted(); }, 10));
        if constexpr (std::is_void_v<T>)
            task.GetResult();
        else
            return task.GetResult();
    }

    // Declared before the loop, so it listens while the loop is built and until after it is torn
    // down. world and assets come from the loop and must stay below it.
    LoggedWarnings warnings;
    MainLoop loop{ClockKind::Virtual};
    World& world = loop.Service<World>();
    AssetSystem& assets = loop.Service<AssetSystem>();
};

} // namespace Engine

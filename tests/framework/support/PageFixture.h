#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneComponents.h"
#include "engine/task/Task.h"
#include "framework/ui/UIManager.h"
#include "tests/framework/support/UITestPage.h"
#include "tests/framework/support/UiFixture.h"

#include <string>
#include <type_traits>
#include <vector>

namespace KorvoFramework::Testing {

// A UI loop with the page manager and the sample pages: open by address, run until a task is
// done, and read the log of the pages' calls.
class PageFixture : public UiFixture {
protected:
    PageFixture() {
        Engine::RegisterSceneComponents(loop.Service<Engine::ComponentRegistry>());
        loop.Service<Engine::ComponentRegistry>().Register<UITestPage>("UITestPage");
        UITestPage::log = &calls;
    }
    ~PageFixture() override { UITestPage::log = nullptr; }

    UI::UIManager& Manager() { return *UI::UIManager::Instance(); }

    // Runs frames until the task is done (a load takes one), then gives its result.
    template <class T> T Await(Engine::Task<T> task, int maxFrames = 10) {
        EXPECT_TRUE(loop.RunUntil([&] { return task.IsCompleted(); }, maxFrames));
        if constexpr (std::is_void_v<T>)
            task.GetResult();
        else
            return task.GetResult();
    }

    // Opens a sample page ("UISamplePage" is "Tests/UI/UISamplePage") and waits for it.
    Engine::Ref<UITestPage> Open(const std::string& name, Objects objects = {},
                                 Engine::Ref<Engine::RectTransform> parent = {}) {
        return Await(Manager().OpenUIAsync<UITestPage>("Tests/UI/" + name, parent, std::move(objects)));
    }

    // The layer canvas the page sits under.
    Engine::GameObject* CanvasOf(const UI::UIBasePage& page) { return page.GetGameObject().Parent(); }

    std::vector<std::string> calls;
};

} // namespace KorvoFramework::Testing

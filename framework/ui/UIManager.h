#pragma once

#include "engine/core/MainLoop.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "framework/core/BoxedValues.h"
#include "framework/core/SceneSingleton.h"
#include "framework/res/AddressResTools.h"
#include "framework/ui/E_UILayer.h"
#include "framework/ui/UIBase.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class GameObject;
class RectTransform;
class Scene;
} // namespace Engine

namespace KorvoFramework::UI {

class UIBasePage;

// Owns every page and popup: one full-screen canvas per layer under the persistent "UIRoot",
// pages opened by address (a cached instance or a new one from the template), the open pages
// by name, the stack of stacked popups (only the top one active) and the cache of closed
// pages kept for reuse. Pages placed directly in a scene are adopted when the scene loads.
// A page opened with a parent belongs to that parent: it is neither listed nor stacked.
// Main thread only.
class UIManager : public SceneSingleton<UIManager> {
public:
    // Opens the page at `uiPath` ("Game/UIGameFailPopup"): a null Ref when the template has no
    // page (or it is not a T); fails when the template cannot be loaded.
    template <class T>
    Engine::Task<Engine::Ref<T>> OpenUIAsync(std::string uiPath, Engine::Ref<Engine::RectTransform> uiParent,
                                             Objects objects);
    Engine::Task<void> OpenUIAsync(std::string uiPath, Objects objects);
    // Opens without waiting; a failure is only logged.
    void OpenUIAsyncForget(std::string uiPath, Objects objects);
    // The same steps at once, with the template from the built-in resources.
    template <class T>
    Engine::Ref<T> OpenResourcesUI(const std::string& uiPath, Engine::RectTransform* uiParent,
                                   const Objects& objects);
    void OpenResourcesUI(const std::string& uiPath, Engine::RectTransform* uiParent, const Objects& objects);

    void CloseUI(UIBasePage* page);
    // Closes every open page of that name, the last opened first.
    void ClosePages(const std::string& uiName);
    void CloseAllPages();
    void Clear() { CloseAllPages(); }

    // Escape's action: presses the close button of the page drawn on top of the pages and
    // popups (overlays of the Top layer do not count), as a click on it would. A page's close
    // button is its active Button named "Close", "PopupClose" or "m_CloseBtn". Returns whether
    // one was pressed; a top page without one (the game page, a popup waiting for an answer)
    // stays open.
    bool CloseTopPage();

    // The earliest opened page of that name that is still open, or null.
    Engine::Ref<UIBasePage> FindUI(const std::string& uiName) const;
    // The layer's canvas, made when missing.
    Engine::Canvas* GetCanvas(E_UILayer layer);
    // Loads each template in turn, instantiating nothing.
    Engine::Task<void> PreloadUI(std::vector<std::string> uiPaths);

    static Engine::Task<Res::TemplateAsset> LoadObjectAsync(std::string uiPath);
    // The part of the address after its last "/" (the whole address without one).
    static std::string GetUIName(const std::string& uiPath);

    // What the tests and the page code may read.
    const std::vector<Engine::Ref<UIBasePage>>& PopupStack() const { return m_PopupStack; }
    std::size_t CachedCount(const std::string& uiName) const;

protected:
    void Awake() override;
    void Start() override;
    void OnSingletonDestory() override;

private:
    Engine::Task<Engine::Ref<UIBasePage>>
    OpenPage(std::string uiPath, Engine::Ref<Engine::RectTransform> uiParent, Objects objects);
    static Engine::Task<Engine::Ref<UIBasePage>> OpenPageAsync(Engine::Ref<UIManager> manager,
                                                               std::string uiPath,
                                                               Engine::Ref<Engine::RectTransform> uiParent,
                                                               bool withParent, Objects objects);
    Engine::Ref<UIBasePage> OpenResourcesPage(const std::string& uiPath, Engine::RectTransform* uiParent,
                                              const Objects& objects);

    void CreateCanvases();
    Engine::Canvas* CreateCanvas(E_UILayer layer);
    void JoinSceneUIToCache();
    // Steps 2-3 of an open: a cached page of that name, placed; null when none is parked.
    UIBasePage* ReuseCached(const std::string& uiName, Engine::RectTransform* uiParent, bool withParent);
    // Step 4 after the load: the new page, placed; null when the template carries none.
    UIBasePage* CreateFromTemplate(const std::string& uiName, const Engine::GameObject& pageTemplate,
                                   Engine::RectTransform* uiParent, bool withParent);
    UIBasePage* CreatePageByTemplate(const std::string& uiName, const Engine::GameObject& pageTemplate,
                                     Engine::RectTransform* uiParent);
    // The last steps: registration, the stack, then OnCreate.
    Engine::Ref<UIBasePage> FinishOpen(UIBasePage* page, bool withParent, const Objects& objects);
    // Calls the page's OnCreate and logs an error naming the page when the override did not
    // run the base one: the page would stay marked closed, and a cached page reopened so
    // would then ignore every Close.
    static void RunOnCreate(UIBasePage& page, const Objects& objects);
    void ResortStackPopups();
    void AddToPages(UIBasePage* page);
    UIBasePage* GetCacheUI(const std::string& uiName);
    void AddToCache(UIBasePage* page);
    void OnSceneLoad(Engine::Scene& scene);
    void OnSceneUnloaded(const std::string& sceneName);
    void RunPendingJoin();
    // Drops the pages whose objects were destroyed without being closed.
    void PruneDestroyed();

    std::vector<Engine::Ref<UIBasePage>> m_PopupStack;
    std::map<E_UILayer, Engine::Ref<Engine::Canvas>> m_Canvas;
    std::map<std::string, std::vector<Engine::Ref<UIBasePage>>> m_Cache;
    std::map<std::string, std::vector<Engine::Ref<UIBasePage>>> m_Pages;

    bool m_JoinPending = false;
    std::uint64_t m_SceneLoadedListener = 0;
    std::uint64_t m_SceneUnloadedListener = 0;
    Engine::MainLoop::HandlerId m_EndOfFrameHandler = 0;
};

template <class T>
Engine::Task<Engine::Ref<T>>
UIManager::OpenUIAsync(std::string uiPath, Engine::Ref<Engine::RectTransform> uiParent, Objects objects) {
    Engine::Task<Engine::Ref<UIBasePage>> opening = OpenPage(std::move(uiPath), uiParent, std::move(objects));
    Engine::Ref<UIBasePage> page = co_await opening;
    co_return page.template As<T>();
}

template <class T>
Engine::Ref<T> UIManager::OpenResourcesUI(const std::string& uiPath, Engine::RectTransform* uiParent,
                                          const Objects& objects) {
    return OpenResourcesPage(uiPath, uiParent, objects).template As<T>();
}

template <class T> Engine::Task<Engine::Ref<T>> UIBase::OpenUIAsync(std::string key, Objects objects) {
    return UIManager::Instance()->OpenUIAsync<T>(std::move(key), nullptr, std::move(objects));
}

} // namespace KorvoFramework::UI

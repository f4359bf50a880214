/*
 * Opens, reuses, stacks and closes pages. Opening takes a parked page from m_Cache if there is
 * one, and otherwise instantiates the loaded template; both ways end in FinishOpen, which does the
 * bookkeeping before OnCreate runs. CloseUI takes the page out of the lists, resumes the popup
 * beneath it, then destroys the page or parks it under the inactive Hidden canvas. m_Pages and
 * m_Cache are keyed by the object's name, so a page must keep its name while it is listed. The
 * lists hold weak handles, which read as empty once a page is destroyed.
 */
#include "framework/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SortingLayers.h"
#include "framework/settings/ProjectSettings.h"
#include "framework/ui/UIBasePage.h"
#include "framework/ui/UIUtility.h"

#include <algorithm>
#include <stdexcept>

namespace KorvoFramework::UI {
namespace {

bool IsStacked(const UIBasePage& page) {
    // The stack flag is true by default, so the popup test is what keeps ordinary pages off the
    // stack.
    return page.isPopup() && page.isStackPopup();
}

std::runtime_error MissingTemplate(const std::string& uiPath) {
    return std::runtime_error("UI template could not be loaded: " + uiPath);
}

// A page's close button, by the names the page templates give it; null when it has none showing.
Engine::Button* CloseButtonOf(const UIBasePage& page) {
    for (Engine::Button* button : page.GetGameObject().GetComponentsInChildren<Engine::Button>()) {
        const std::string& name = button->GetGameObject().Name();
        if (name == "Close" || name == "PopupClose" || name == "m_CloseBtn")
            return button;
    }
    return nullptr;
}

template <class List> bool Contains(const List& list, const UIBasePage* page) {
    return std::any_of(list.begin(), list.end(), [page](const auto& entry) { return entry.Get() == page; });
}

} // namespace

// ---- creation

void UIManager::Awake() {
    // The canvases come first: the join hands the camera to those already recorded in m_Canvas.
    CreateCanvases();
    JoinSceneUIToCache();
    // The scene-loaded adoption waits for the end of the frame: the renderer's phase, after it.
    Engine::Ref<UIManager> self(this);
    m_EndOfFrameHandler = GetWorld().Loop().AddPhaseHandler(Engine::FramePhase::Render, [self] {
        if (self)
            self->RunPendingJoin();
    });
    GetWorld().Loop().Service<Engine::EventSystem>().SetBackHandler([self] {
        if (self)
            self->CloseTopPage();
    });
}

bool UIManager::CloseTopPage() {
    // Layers from the top, and in each the page drawn last first.
    for (E_UILayer layer : {E_UILayer::Popup, E_UILayer::Window, E_UILayer::Default}) {
        const auto canvas = m_Canvas.find(layer);
        if (canvas == m_Canvas.end() || !canvas->second)
            continue;
        const Engine::GameObject& holder = canvas->second->GetGameObject();
        for (std::size_t i = holder.ChildCount(); i-- > 0;) {
            const Engine::GameObject* child = holder.Child(i);
            // Popups covered by a newer one are inactive, so the search passes over them.
            const UIBasePage* page = child->ActiveInHierarchy() ? child->GetComponent<UIBasePage>() : nullptr;
            if (!page)
                continue;
            Engine::Button* close = CloseButtonOf(*page);
            // The topmost active page decides alone: if it has no close button the search ends,
            // and the pages beneath it stay open.
            if (!close)
                return false;
            // Pressing the button, rather than calling Close, runs whatever the page has bound to
            // it.
            close->Press();
            return true;
        }
    }
    return false;
}

void UIManager::Start() {
    Engine::World& world = GetWorld();
    // Weak, like the phase handler: only the instance's destruction removes them, and a manager
    // that never became the instance must not be reached once it is gone.
    Engine::Ref<UIManager> self(this);
    m_SceneLoadedListener = world.sceneLoaded.AddListener([self](Engine::Scene& scene) {
        if (self)
            self->OnSceneLoad(scene);
    });
    m_SceneUnloadedListener = world.sceneUnloaded.AddListener([self](const std::string& name) {
        if (self)
            self->OnSceneUnloaded(name);
    });
}

void UIManager::OnSingletonDestory() {
    Engine::World& world = GetWorld();
    world.sceneLoaded.RemoveListener(m_SceneLoadedListener);
    world.sceneUnloaded.RemoveListener(m_SceneUnloadedListener);
    world.Loop().RemovePhaseHandler(m_EndOfFrameHandler);
    // Found, not made: late in the loop's teardown the event system may be gone already.
    if (auto* events = world.Loop().FindService<Engine::EventSystem>())
        events->SetBackHandler({});
}

void UIManager::CreateCanvases() {
    UIUtility::EnsureSortingLayers(GetWorld().Loop().Service<Engine::SortingLayers>());
    Engine::GameObject* root = Engine::GameObject::Create("UIRoot");
    GetWorld().DontDestroyOnLoad(*root);
    for (E_UILayer layer : AllUILayers) {
        Engine::Canvas* canvas = GetCanvas(layer);
        canvas->Transform().SetParent(&root->Transform());
        // Pages parked under this canvas disappear through their parent, with no change to their
        // own active flag.
        if (layer == E_UILayer::Hidden)
            canvas->GetGameObject().SetActive(false);
    }
}

Engine::Canvas* UIManager::GetCanvas(E_UILayer layer) {
    // The handle is empty both on the first request for a layer and after its canvas was
    // destroyed; either way a canvas is found or made and recorded.
    if (Engine::Canvas* recorded = m_Canvas[layer].Get())
        return recorded;
    Engine::Canvas* canvas = CreateCanvas(layer);
    m_Canvas[layer] = canvas;
    return canvas;
}

Engine::Canvas* UIManager::CreateCanvas(E_UILayer layer) {
    // A canvas that already bears the layer's name is taken over, even an inactive one, before a
    // new one is made.
    Engine::GameObject* named =
        GetWorld().Find(UIUtility::GetCanvasName(layer), Engine::IncludeInactive::Yes);
    if (named)
        if (auto* canvas = named->GetComponent<Engine::Canvas>())
            return canvas;
    return UIUtility::CreateCanvas(layer);
}

// ---- scene pages

void UIManager::JoinSceneUIToCache() {
    Engine::World& world = GetWorld();
    // The main camera can differ after a scene change, so each join sets it on the canvases again.
    Engine::Camera* camera = Engine::Camera::Main(world);
    for (auto& [layer, canvas] : m_Canvas)
        if (canvas)
            canvas->SetWorldCamera(camera);
    for (UIBasePage* page : world.FindObjectsOfType<UIBasePage>()) {
        Engine::GameObject* parent = page->GetGameObject().Parent();
        if (!parent || parent->Parent() || !parent->GetComponent<Engine::Canvas>())
            continue; // only pages straight under a scene's root canvas; ours sit below "UIRoot"
        page->Transform().SetParent(&GetCanvas(page->UILayer())->Transform(), false);
        // A scene page is listed under the name its object has in the scene, which is the name
        // FindUI then needs.
        AddToPages(page);
        RunOnCreate(*page, {});
    }
}

void UIManager::OnSceneLoad(Engine::Scene&) {
    // Only a flag is set, so two scenes loaded in one frame lead to a single join.
    m_JoinPending = true;
}

void UIManager::RunPendingJoin() {
    if (!m_JoinPending)
        return;
    // Cleared before the join, so that a scene load reported while pages run their OnCreate is
    // kept for the next pass instead of being lost.
    m_JoinPending = false;
    JoinSceneUIToCache();
}

void UIManager::OnSceneUnloaded(const std::string&) {
    // Despite the setting's name, the pages are closed when a scene unloads.
    if (Settings::ProjectSettings::InstanceOrDefaults().clearUIOnSceneLoad)
        CloseAllPages();
}

// ---- opening

Engine::Task<void> UIManager::OpenUIAsync(std::string uiPath, Objects objects) {
    Engine::Task<Engine::Ref<UIBasePage>> opening = OpenPage(std::move(uiPath), nullptr, std::move(objects));
    co_await opening;
}

void UIManager::OpenUIAsyncForget(std::string uiPath, Objects objects) {
    OpenUIAsync(std::move(uiPath), std::move(objects)).Forget();
}

Engine::Task<Engine::Ref<UIBasePage>>
UIManager::OpenPage(std::string uiPath, Engine::Ref<Engine::RectTransform> uiParent, Objects objects) {
    // Noted before any wait: the weak handle may be empty later, and a destroyed parent would then
    // look like a request without one, putting the page on its layer's canvas.
    bool withParent = static_cast<bool>(uiParent);
    return OpenPageAsync(Engine::Ref<UIManager>(this), std::move(uiPath), std::move(uiParent), withParent,
                         std::move(objects));
}

Engine::Task<Engine::Ref<UIBasePage>> UIManager::OpenPageAsync(Engine::Ref<UIManager> manager,
                                                               std::string uiPath,
                                                               Engine::Ref<Engine::RectTransform> uiParent,
                                                               bool withParent, Objects objects) {
    const std::string uiName = GetUIName(uiPath);
    // A parked page is reused before the first wait, so no template is loaded for it.
    if (UIBasePage* cached = manager->ReuseCached(uiName, uiParent.Get(), withParent))
        co_return manager->FinishOpen(cached, withParent, objects);
    Res::TemplateAsset pageTemplate = co_await LoadObjectAsync(uiPath);
    if (!pageTemplate)
        throw MissingTemplate(uiPath);
    // Both handles are checked again because the manager or the parent may have been destroyed
    // during the load.
    if (!manager || (withParent && !uiParent))
        throw std::runtime_error("UI " + uiPath + " lost its place while its template loaded");
    UIBasePage* page = manager->CreateFromTemplate(uiName, pageTemplate->Root(), uiParent.Get(), withParent);
    // A template whose root carries no UIBasePage gives an empty handle rather than an exception.
    if (!page)
        co_return nullptr;
    co_return manager->FinishOpen(page, withParent, objects);
}

void UIManager::OpenResourcesUI(const std::string& uiPath, Engine::RectTransform* uiParent,
                                const Objects& objects) {
    OpenResourcesPage(uiPath, uiParent, objects);
}

Engine::Ref<UIBasePage> UIManager::OpenResourcesPage(const std::string& uiPath,
                                                     Engine::RectTransform* uiParent,
                                                     const Objects& objects) {
    const std::string uiName = GetUIName(uiPath);
    const bool withParent = uiParent != nullptr;
    if (UIBasePage* cached = ReuseCached(uiName, uiParent, withParent))
        return FinishOpen(cached, withParent, objects);
    // This load does not suspend, so unlike OpenPageAsync there is no need to check the manager
    // and parent again.
    Res::TemplateAsset pageTemplate = Res::AddressResTools::LoadResourceTemplate(uiPath);
    if (!pageTemplate)
        throw MissingTemplate(uiPath);
    UIBasePage* page = CreateFromTemplate(uiName, pageTemplate->Root(), uiParent, withParent);
    return page ? FinishOpen(page, withParent, objects) : nullptr;
}

UIBasePage* UIManager::ReuseCached(const std::string& uiName, Engine::RectTransform* uiParent,
                                   bool withParent) {
    // The page has left the cache by now. ClosePages may therefore park the open page of the same
    // name without the two being confused.
    UIBasePage* page = GetCacheUI(uiName);
    if (!page)
        return nullptr;
    if (!withParent && page->singleton())
        ClosePages(uiName);
    page->Transform().SetParent(withParent ? uiParent : &GetCanvas(page->UILayer())->Transform(), true);
    return page;
}

UIBasePage* UIManager::CreateFromTemplate(const std::string& uiName, const Engine::GameObject& pageTemplate,
                                          Engine::RectTransform* uiParent, bool withParent) {
    const auto* templatePage = pageTemplate.GetComponent<UIBasePage>();
    if (!templatePage)
        return nullptr;
    // The flag is read from the template, so the old pages close before the new one exists.
    // Closing after AddToPages would close the new page as well.
    if (!withParent && templatePage->singleton())
        ClosePages(uiName);
    return CreatePageByTemplate(uiName, pageTemplate, uiParent);
}

UIBasePage* UIManager::CreatePageByTemplate(const std::string& uiName, const Engine::GameObject& pageTemplate,
                                            Engine::RectTransform* uiParent) {
    Engine::RectTransform* parent = uiParent;
    // Without a parent, the layer stored in the template chooses the canvas.
    if (!parent)
        parent = &GetCanvas(pageTemplate.GetComponent<UIBasePage>()->UILayer())->Transform();
    Engine::GameObject* instance = Engine::Instantiate(pageTemplate, &parent->GetGameObject());
    // The lists use this name as their key, so the name the instance was created with must be
    // replaced before AddToPages reads it.
    instance->SetName(uiName);
    return instance->GetComponent<UIBasePage>();
}

Engine::Ref<UIBasePage> UIManager::FinishOpen(UIBasePage* page, bool withParent, const Objects& objects) {
    // A page opened under a caller's parent is not listed, so FindUI and CloseAllPages do not
    // reach it.
    if (!withParent)
        AddToPages(page);
    // Runs after AddToPages, when the new popup is last in the stack, and before OnCreate, so the
    // covered popup is paused before the new page starts.
    if (IsStacked(*page))
        ResortStackPopups();
    // OnCreate may close or destroy its own page, so the caller can receive an empty handle.
    Engine::Ref<UIBasePage> opened(page);
    RunOnCreate(*page, objects);
    return opened;
}

void UIManager::RunOnCreate(UIBasePage& page, const Objects& objects) {
    Engine::Ref<UIBasePage> alive(&page);
    // A reused page still has this set from its last opening, which would hide a skipped base
    // call.
    page.m_CreateBaseRan = false;
    page.OnCreate(objects);
    if (alive && !page.m_CreateBaseRan)
        Engine::Log::Error("Page " + page.GetGameObject().Name() + " (" + Engine::TypeName(typeid(page)) +
                           "): its OnCreate skipped UIBasePage::OnCreate (reopened from the cache, it "
                           "then stays marked closed and ignores Close)");
}

Engine::Task<void> UIManager::PreloadUI(std::vector<std::string> uiPaths) {
    for (const std::string& uiPath : uiPaths) {
        // Templates load one after another. No page is created, and an empty result is passed over
        // in silence.
        Engine::Task<Res::TemplateAsset> loading = LoadObjectAsync(uiPath);
        co_await loading;
    }
}

Engine::Task<Res::TemplateAsset> UIManager::LoadObjectAsync(std::string uiPath) {
    return Res::AddressResTools::LoadTemplate(std::move(uiPath));
}

std::string UIManager::GetUIName(const std::string& uiPath) {
    // "ui/shop/Main" gives "Main", and a path without a slash is its own name. "a/Main" and
    // "b/Main" thus share one entry in the lists.
    auto slash = uiPath.rfind('/');
    return slash == std::string::npos ? uiPath : uiPath.substr(slash + 1);
}

// ---- bookkeeping

void UIManager::AddToPages(UIBasePage* page) {
    auto& pages = m_Pages[page->GetGameObject().Name()];
    if (!Contains(pages, page))
        pages.emplace_back(page);
    // New popups go to the end, so the last entry is the top one; ResortStackPopups and CloseUI
    // rely on this order.
    if (IsStacked(*page))
        m_PopupStack.emplace_back(page);
}

void UIManager::ResortStackPopups() {
    // Destroyed entries must go first, since the one below the top is used without a null check.
    PruneDestroyed();
    if (m_PopupStack.size() <= 1)
        return;
    // With A, B and C in the stack, index 1 is B. A was already paused when B opened.
    UIBasePage* covered = m_PopupStack[m_PopupStack.size() - 2].Get();
    covered->GetGameObject().SetActive(false);
    covered->OnPause();
}

UIBasePage* UIManager::GetCacheUI(const std::string& uiName) {
    auto found = m_Cache.find(uiName);
    if (found == m_Cache.end())
        return nullptr;
    auto& cached = found->second;
    // After this the entries are live, so the first can be handed out; it is the one parked
    // longest.
    std::erase_if(cached, [](const Engine::Ref<UIBasePage>& page) { return !page; });
    if (cached.empty())
        return nullptr;
    UIBasePage* page = cached.front().Get();
    // Taken out so that two openings cannot receive the same page.
    cached.erase(cached.begin());
    return page;
}

void UIManager::AddToCache(UIBasePage* page) {
    auto& cached = m_Cache[page->GetGameObject().Name()];
    if (!Contains(cached, page))
        cached.emplace_back(page);
}

void UIManager::PruneDestroyed() {
    std::erase_if(m_PopupStack, [](const Engine::Ref<UIBasePage>& page) { return !page; });
}

// ---- closing

void UIManager::CloseUI(UIBasePage* page) {
    if (auto found = m_Pages.find(page->GetGameObject().Name()); found != m_Pages.end()) {
        auto& pages = found->second;
        if (auto at = std::find(pages.begin(), pages.end(), Engine::Ref<UIBasePage>(page)); at != pages.end())
            pages.erase(at);
    }
    // Drops dead handles so that the entry below the top is a page that still exists.
    PruneDestroyed();
    if (IsStacked(*page) && Contains(m_PopupStack, page)) {
        // With A below B, closing B shows and resumes A. Closing A while B is on top only removes
        // A from the stack.
        if (m_PopupStack.size() > 1 && m_PopupStack.back().Get() == page) {
            UIBasePage* below = m_PopupStack[m_PopupStack.size() - 2].Get();
            below->GetGameObject().SetActive(true);
            below->OnResume();
        }
        m_PopupStack.erase(
            std::find(m_PopupStack.begin(), m_PopupStack.end(), Engine::Ref<UIBasePage>(page)));
    }
    // The page has already left m_Pages and the stack here, so its OnClose sees the lists without
    // it.
    page->OnClose();
    if (!page->cached()) {
        Engine::Destroy(page->GetGameObject());
        return;
    }
    AddToCache(page);
    page->Transform().SetParent(&GetCanvas(E_UILayer::Hidden)->Transform());
}

void UIManager::ClosePages(const std::string& uiName) {
    auto found = m_Pages.find(uiName);
    if (found == m_Pages.end())
        return;
    // A copy: closing takes each page out of the list as it goes.
    std::vector<Engine::Ref<UIBasePage>> pages = found->second;
    // Newest first. A handle may have emptied before its turn, for instance through another page's
    // OnClose, hence the check.
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        if (*page)
            CloseUI(page->Get());
    // Looked up afresh, because page code run while closing may have changed m_Pages. This also
    // drops handles of destroyed pages, which the loop skips.
    m_Pages[uiName].clear();
}

void UIManager::CloseAllPages() {
    // The names are copied because closing runs page code, which may open pages and add keys to
    // m_Pages during the walk.
    std::vector<std::string> names;
    for (const auto& [name, pages] : m_Pages)
        names.push_back(name);
    for (const std::string& name : names)
        ClosePages(name);
}

// ---- finding

Engine::Ref<UIBasePage> UIManager::FindUI(const std::string& uiName) const {
    auto found = m_Pages.find(uiName);
    if (found == m_Pages.end())
        return nullptr;
    // Pages are listed in the order they opened, so the oldest live one is returned.
    for (const auto& page : found->second)
        if (page)
            return page;
    return nullptr;
}

std::size_t UIManager::CachedCount(const std::string& uiName) const {
    auto found = m_Cache.find(uiName);
    if (found == m_Cache.end())
        return 0;
    // Counts live pages only; empty handles can stay in the list until GetCacheUI next removes
    // them.
    return static_cast<std::size_t>(std::count_if(found->second.begin(), found->second.end(),
                                                  [](const auto& page) { return bool(page); }));
}

} // namespace KorvoFramework::UI

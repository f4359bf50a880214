/*
 * Plays a page's clips, runs its timed waits and closes it. Work that spans frames is passed to
 * free coroutines holding weak handles, whose wait conditions and later steps check that the page
 * still exists. Close sets m_IsClosed before it calls the page manager, and the waits poll that
 * flag, so they need not run their full length once the page is closed.
 */
#include "framework/ui/UIBasePage.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeName.h"
#include "engine/task/CancellationTokenSource.h"
#include "engine/task/Waits.h"
#include "engine/task/WhenAny.h"
#include "framework/core/ExceptionText.h"
#include "framework/ui/PageCloseException.h"
#include "framework/ui/UIManager.h"

#include <string>
#include <vector>

namespace KorvoFramework::UI {
namespace {

// The page's class name without its namespaces, as the log lines name it.
std::string ClassName(const UIBasePage& page) {
    // "A::B::Shop" gives "Shop"; the 2 skips the colons themselves, and a name without them is
    // returned whole.
    std::string name = Engine::TypeName(typeid(page));
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool IsGoneOrClosed(const Engine::Ref<UIBasePage>& page) {
    return !page || page->IsClosed();
}

// Free coroutines on weak handles: a page may be destroyed while they wait.
Engine::Task<void> PlayClipOn(Engine::Ref<UIBasePage> page, Engine::Ref<Engine::Animation> player,
                              AnimationClipAsset clip, std::string pageName) {
    try {
        const std::string clipName = clip->name;
        // The clip is added under its own name first, because Play and IsPlaying refer to it by
        // that name.
        player->AddClip(clip, clipName);
        player->Play(clipName);
        Engine::Log::Info("Page " + pageName + " plays " + clipName + ": " +
                          (player->IsPlaying(clipName) ? "playing" : "not playing"));
        auto finished = [page, player, clipName] {
            return IsGoneOrClosed(page) || !player || !player->IsPlaying(clipName);
        };
        co_await Engine::WaitUntil(finished);
    } catch (...) {
        Engine::Log::Warning("Page " + pageName + " Create Animation Play Failed, Exception = " +
                             ExceptionText(std::current_exception()));
    }
}

Engine::Task<void> DelayFor(double milliseconds, Engine::CancellationToken token) {
    co_await Engine::Delay(milliseconds, Engine::TimeKind::Scaled, token);
}

Engine::Task<void> WaitForPageClose(Engine::Ref<UIBasePage> page, Engine::CancellationToken token) {
    auto closed = [page] { return IsGoneOrClosed(page); };
    co_await Engine::WaitUntil(closed, token);
}

Engine::Task<void> DelayOnPage(Engine::Ref<UIBasePage> page, double seconds) {
    // Both waits share this source, so one Cancel reaches whichever is left.
    Engine::CancellationTokenSource source;
    std::vector<Engine::Task<void>> waits;
    // Delay counts in milliseconds: 1.5 seconds become 1500.
    waits.push_back(DelayFor(seconds * 1000, source.Token()));
    waits.push_back(WaitForPageClose(page, source.Token()));
    Engine::Task<int> first = Engine::WhenAny(std::move(waits));
    co_await first;
    source.Cancel(); // ends whichever wait is still running
    // Tests the page, not which wait came first, so a close in the same frame as the timeout still
    // throws.
    if (IsGoneOrClosed(page))
        throw PageCloseException();
}

Engine::Task<void> CloseAfterClip(Engine::Ref<UIBasePage> page, AnimationClipAsset clip) {
    co_await page->PlayPageAnimationClip(std::move(clip));
    // The page may have been destroyed during the clip; if it was closed meanwhile, Close returns
    // at once.
    if (page)
        page->Close();
}

} // namespace

E_UILayer UIBasePage::UILayer() const {
    return m_IsPopup ? E_UILayer::Popup : m_UILayer;
}

Engine::Animation* UIBasePage::PageAnimation() {
    // An assigned player is used even when m_UseAnimation is off. If the remembered player is
    // destroyed, its handle reads as empty and the search runs again.
    if (!m_PageAnimation && m_UseAnimation) {
        Engine::Animation* own = GetComponent<Engine::Animation>();
        m_PageAnimation = own ? own : GetGameObject().AddComponent<Engine::Animation>();
    }
    return m_PageAnimation.Get();
}

void UIBasePage::OnCreate(const Objects&) {
    // A page reopened from the cache may still be marked closed; without this reset, Close would
    // do nothing and Delay would fail.
    m_IsClosed = false;
    m_CreateBaseRan = true;
    PlayPageAnimationClip(m_CreateAni).Forget();
}

void UIBasePage::OnResume() {
    PlayPageAnimationClip(m_ResumeAni).Forget();
}

Engine::Task<void> UIBasePage::CloseAsync() {
    return CloseAfterClip(Engine::Ref<UIBasePage>(this), m_CloseAni);
}

void UIBasePage::Close() {
    if (m_IsClosed)
        return;
    m_IsClosed = true;
    if (UIManager* manager = UIManager::Instance())
        manager->CloseUI(this);
    else
        UIBase::Close(); // at exit the manager is gone: nothing is left to park the page in
}

void UIBasePage::CloseAsyncForget() {
    CloseAsync().Forget();
}

Engine::Task<void> UIBasePage::PlayPageAnimationClip(AnimationClipAsset clip) {
    Engine::Animation* player = PageAnimation();
    // Callers need no check of their own: without a player or clip they get a task that is already
    // finished.
    if (!player || !clip)
        return Engine::CompletedTask();
    return PlayClipOn(Engine::Ref<UIBasePage>(this), Engine::Ref<Engine::Animation>(player), std::move(clip),
                      ClassName(*this));
}

Engine::Task<void> UIBasePage::Delay(double seconds) {
    return DelayOnPage(Engine::Ref<UIBasePage>(this), seconds);
}

} // namespace KorvoFramework::UI

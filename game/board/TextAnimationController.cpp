/*
 * Plays text animations one after another through a queue of shared request records. Each request
 * is a coroutine that queues its record, waits until that record is at the front, shows the
 * object, waits for the clip to stop and hides the object again. Leaving the queue is tied to the
 * lifetime of a QueueEntry in the coroutine, and that is what lets the next request start. The
 * queue, the playing record and the object cache are shared by all requests.
 */
#include "game/board/TextAnimationController.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/task/Waits.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Canvas.h"
#include "framework/res/AddressResTools.h"
#include "framework/ui/UIManager.h"

#include <algorithm>
#include <functional>

namespace Tesselle {

namespace {
Engine::RectTransform& LayerCanvas(KorvoFramework::UI::E_UILayer layer) {
    return KorvoFramework::UI::UIManager::Instance()->GetCanvas(layer)->Transform();
}
} // namespace

TextAnimationController::QueueEntry::QueueEntry(TextAnimationController& owner, std::shared_ptr<AniInfo> info)
    : m_Owner(&owner), m_Info(std::move(info)) {
    owner.m_AniQuene.push_back(m_Info);
}

TextAnimationController::QueueEntry::~QueueEntry() {
    // The controller may be gone before the routine's frame is destroyed, so it is reached through
    // a Ref and skipped when empty.
    if (TextAnimationController* owner = m_Owner.Get())
        owner->Leave(m_Info);
}

void TextAnimationController::Play(std::string path, std::string clipName, bool stopLast) {
    WaitForTextAnimationFinish(std::move(path), std::move(clipName), stopLast).Forget();
}

Engine::Task<void> TextAnimationController::WaitForTextAnimationFinish(std::string path, std::string clipName,
                                                                       bool stopLast) {
    auto info = std::make_shared<AniInfo>();
    info->path = std::move(path);
    info->clipName = std::move(clipName);
    // Lives as long as this routine, so the record stays queued through loading and playing and is
    // removed on return, exception or drop alike.
    QueueEntry entry(*this, info);
    // Cuts only the animation on screen. With A playing and B waiting, a request C with stopLast
    // ends A, but B still plays before C. While A is still loading there is nothing to cut.
    if (stopLast)
        StopPlayingAni();
    // Calling front() needs a queue that isn't empty; this request's own entry guarantees that
    // until the routine ends.
    std::function<bool()> myTurn = [this, info] { return m_AniQuene.front() == info; };
    co_await Engine::WaitUntil(std::move(myTurn), m_Destroyed.Token());
    Engine::Task<void> playing = PlayHead(info);
    co_await playing;
}

Engine::Task<void> TextAnimationController::PlayHead(std::shared_ptr<AniInfo> info) {
    // Copied into the routine before the first wait, so that it can be checked afterwards without
    // touching the controller, which may have been destroyed meanwhile.
    Engine::CancellationToken alive = m_Destroyed.Token();
    Engine::Task<Engine::GameObject*> showing = ShowObject(info->path);
    Engine::GameObject* object = co_await showing;
    alive.ThrowIfCancellationRequested();
    if (!object) {
        Engine::Log::Warning("TextAnimationController: no text animation at '" + info->path + "'");
        co_return;
    }
    info->obj = object;
    // From here on StopPlayingAni can cut this request, and Leave knows that it has an object to
    // silence.
    m_PlayingAniInfo = info;
    auto* animation = object->GetComponent<Engine::Animation>();
    if (!animation || !animation->Play(info->clipName)) {
        Engine::Log::Warning("TextAnimationController: '" + info->path + "' has no clip '" + info->clipName +
                             "'");
        Hide(*info);
        co_return;
    }
    Engine::Ref<Engine::Animation> watched = animation;
    // Holds the animation through a Ref, so an object destroyed in mid-clip counts as finished and
    // the queue moves on.
    std::function<bool()> playing = [watched] {
        Engine::Animation* playing = watched.Get();
        return playing && playing->IsPlaying();
    };
    co_await Engine::WaitWhile(std::move(playing), alive);
    Hide(*info);
}

Engine::Task<Engine::GameObject*> TextAnimationController::ShowObject(std::string path) {
    if (Engine::GameObject* cached = CachedObject(path)) {
        cached->Transform().SetParent(&LayerCanvas(KorvoFramework::UI::E_UILayer::Default), false);
        cached->SetActive(true);
        co_return cached;
    }
    Engine::CancellationToken alive = m_Destroyed.Token();
    Engine::Task<KorvoFramework::Res::TemplateAsset> loading =
        KorvoFramework::Res::AddressResTools::LoadTemplate(path);
    KorvoFramework::Res::TemplateAsset prefab = co_await loading;
    // Has to come before m_Cache is used below, since the load may finish after the controller has
    // gone.
    alive.ThrowIfCancellationRequested();
    if (!prefab)
        co_return nullptr;
    Engine::GameObject* object =
        prefab->Instantiate(&LayerCanvas(KorvoFramework::UI::E_UILayer::Default).GetGameObject());
    m_Cache[path] = object;
    co_return object;
}

Engine::GameObject* TextAnimationController::CachedObject(const std::string& path) const {
    auto found = m_Cache.find(path);
    // An entry whose object has been destroyed also gives null; ShowObject then loads the template
    // again and overwrites the entry.
    return found == m_Cache.end() ? nullptr : found->second.Get();
}

void TextAnimationController::Hide(const AniInfo& info) {
    if (Engine::GameObject* object = Silence(info))
        object->Transform().SetParent(&LayerCanvas(KorvoFramework::UI::E_UILayer::Hidden), false);
}

Engine::GameObject* TextAnimationController::Silence(const AniInfo& info) {
    Engine::GameObject* object = info.obj.Get();
    if (!object)
        return nullptr;
    // Deactivating alone would only pause the clip, and its request waits for it to stop.
    if (auto* animation = object->GetComponent<Engine::Animation>())
        animation->Stop();
    object->SetActive(false);
    return object;
}

void TextAnimationController::StopPlayingAni() {
    if (!m_PlayingAniInfo)
        return;
    // Stopping the clip is what ends the wait in PlayHead. The request itself stays queued until
    // its routine has run to its end, so the next one can't start before that.
    Hide(*m_PlayingAniInfo);
    m_PlayingAniInfo.reset();
}

void TextAnimationController::Leave(const std::shared_ptr<AniInfo>& info) {
    // A request dropped while it played leaves nothing on screen. Only its own object is
    // touched here: this also runs while the loop is being torn down.
    if (m_PlayingAniInfo == info) {
        Silence(*info);
        m_PlayingAniInfo.reset();
    }
    // Searches the whole queue, because a request dropped while waiting can be anywhere in it, not
    // just at the front.
    m_AniQuene.erase(std::remove(m_AniQuene.begin(), m_AniQuene.end(), info), m_AniQuene.end());
}

Engine::Task<void> TextAnimationController::WaitForAllTextAnimationFinish() {
    std::function<bool()> idle = [this] { return m_AniQuene.empty(); };
    co_await Engine::WaitUntil(std::move(idle), m_Destroyed.Token());
}

void TextAnimationController::OnSingletonDestory() {
    m_Destroyed.Cancel();
}

} // namespace Tesselle

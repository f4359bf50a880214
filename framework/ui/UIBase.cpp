#include "framework/ui/UIBase.h"

#include "engine/scene/Instantiate.h"
#include "engine/task/Waits.h"

namespace KorvoFramework::UI {
namespace {

// A free coroutine on a weak handle: the element may be destroyed while it waits.
Engine::Task<void> WaitUntilClosed(Engine::Ref<UIBase> element) {
    auto closed = [element] { return !element || element->IsClosed(); };
    co_await Engine::WaitUntil(closed);
}

} // namespace

void UIBase::Close() {
    Engine::Destroy(GetGameObject());
}

Engine::Task<void> UIBase::WaitForClose() {
    return WaitUntilClosed(Engine::Ref<UIBase>(this));
}

void UIBase::StopRoutineAndReset(Engine::Task<void>& routine) {
    // Destroying a suspended task's frame drops its waits: that is how a routine is stopped.
    routine = Engine::Task<void>();
}

Engine::Task<void> UIBase::OpenUIAsync(std::string key, Objects objects) {
    return UIManager::Instance()->OpenUIAsync(std::move(key), std::move(objects));
}

void UIBase::OpenUIAsyncForget(std::string key, Objects objects) {
    UIManager::Instance()->OpenUIAsyncForget(std::move(key), std::move(objects));
}

void UIBase::OnObjectDestroyed() {
    m_IsClosed = true;
    onDestroyEvent.Invoke(this);
}

void UIBase::OnDestroy() {
    OnObjectDestroyed();
}

} // namespace KorvoFramework::UI

#pragma once

#include "engine/scene/Ref.h"
#include "engine/task/CancellationTokenSource.h"
#include "engine/task/Task.h"
#include "framework/core/SceneSingleton.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {
class GameObject;
}

namespace Tesselle {

// Plays the big animated texts (combos, goal reached, mission success) one at a time, in the
// order they were asked for. Each text animation is a template at an address whose object
// carries an animation with the named clip; one object per address is made and reused. An
// animation plays under the Default layer's canvas and is parked, inactive, under the Hidden
// one. A request with stopLast cuts the animation on screen short. Main thread only.
class TextAnimationController : public KorvoFramework::SceneSingleton<TextAnimationController> {
public:
    struct AniInfo {
        std::string path;
        std::string clipName;
        Engine::Ref<Engine::GameObject> obj; // set when it starts playing
    };

    // Queues the clip `clipName` of the text animation at `path` and finishes once it has
    // played (or was cut short). A missing template or clip is logged and plays nothing.
    Engine::Task<void> WaitForTextAnimationFinish(std::string path, std::string clipName, bool stopLast);
    // The same, not awaited.
    void Play(std::string path, std::string clipName, bool stopLast);
    // Finishes once nothing is queued or playing.
    Engine::Task<void> WaitForAllTextAnimationFinish();
    // Hides the animation on screen at once; its request ends on the next frame.
    void StopPlayingAni();

    // What tests and tools look at.
    const AniInfo* PlayingAniInfo() const { return m_PlayingAniInfo.get(); }
    std::size_t QueuedCount() const { return m_AniQuene.size(); }
    Engine::GameObject* CachedObject(const std::string& path) const;

protected:
    void OnSingletonDestory() override;

private:
    // Takes a request out of the queue however its routine ends: played, failed, or dropped
    // by its owner while it waited, which would otherwise stall every request behind it.
    class QueueEntry {
    public:
        QueueEntry(TextAnimationController& owner, std::shared_ptr<AniInfo> info);
        ~QueueEntry();
        QueueEntry(const QueueEntry&) = delete;
        QueueEntry& operator=(const QueueEntry&) = delete;

    private:
        Engine::Ref<TextAnimationController> m_Owner;
        std::shared_ptr<AniInfo> m_Info;
    };

    Engine::Task<void> PlayHead(std::shared_ptr<AniInfo> info);
    // The object for `path`, under the Default canvas and active; null when there is no template.
    Engine::Task<Engine::GameObject*> ShowObject(std::string path);
    // Stops its clip and parks its object, inactive, under the Hidden canvas.
    void Hide(const AniInfo& info);
    // Stops its clip and deactivates its object where it is; returns the object, or null.
    static Engine::GameObject* Silence(const AniInfo& info);
    void Leave(const std::shared_ptr<AniInfo>& info);

    std::shared_ptr<AniInfo> m_PlayingAniInfo;
    std::unordered_map<std::string, Engine::Ref<Engine::GameObject>> m_Cache;
    std::deque<std::shared_ptr<AniInfo>> m_AniQuene;
    // Cancelled when the controller goes, so that no wait of its routines resumes on it.
    Engine::CancellationTokenSource m_Destroyed;
};

} // namespace Tesselle

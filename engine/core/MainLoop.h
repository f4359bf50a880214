#pragma once

#include "engine/core/FrameClock.h"
#include "engine/core/FramePhase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <typeindex>
#include <vector>

namespace Engine {

// The one main loop of a process (or of a test). It owns the frame clock and the per-loop
// services (task scheduler, tween runner, scene, ...) that hook their work into the frame
// phases. Only one loop is current at a time: the most recently constructed one.
class MainLoop {
public:
    using HandlerId = std::uint64_t;

    explicit MainLoop(ClockKind clock);
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // The current loop, or null when none exists.
    static MainLoop* Current();
    // The current loop; throws std::logic_error when none exists.
    static MainLoop& Get();

    FrameClock& Clock() { return m_Clock; }
    const FrameClock& Clock() const { return m_Clock; }

    // Runs `handler` once per frame in `phase`, after the handlers added before it.
    // A handler added while a frame runs takes effect from the next frame.
    HandlerId AddPhaseHandler(FramePhase phase, std::function<void()> handler);
    void RemovePhaseHandler(HandlerId id);

    // A per-loop service, made on first use with T(MainLoop&) and destroyed with the loop,
    // in reverse order of creation (so a service may use those it asked for in its constructor).
    template <class T> T& Service();
    // The service if it was already made, else null.
    template <class T> T* FindService();

    // Runs one frame: advances the clock, then every phase in order.
    void RunFrame();
    // Runs frames until Quit() (paced on the real clock).
    void Run();
    // Runs `frames` frames.
    void RunFrames(int frames);
    // Runs frames for `milliseconds` of unscaled time (virtual: exactly ms * 60 / 1000 frames, rounded up).
    void RunFor(double milliseconds);
    // Runs frames until `done` holds (checked before each frame) or `maxFrames` ran; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    void Quit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }

    // Thread-safe: runs `work` on the main thread at the start of the next frame's input phase.
    void Post(std::function<void()> work);

    bool IsMainThread() const { return std::this_thread::get_id() == m_MainThread; }

private:
    struct Handler {
        HandlerId id;
        std::function<void()> run;
    };
    struct ServiceEntry {
        std::type_index type;
        std::shared_ptr<void> instance;
    };

    void RunPosted();
    void* FindServiceRaw(std::type_index type) const;

    FrameClock m_Clock;
    std::thread::id m_MainThread;
    MainLoop* m_Previous;
    std::vector<Handler> m_Phases[FramePhaseCount];
    std::vector<std::pair<FramePhase, Handler>> m_PendingHandlers;
    bool m_RunningFrame = false;
    HandlerId m_NextHandlerId = 1;
    std::vector<ServiceEntry> m_Services;
    bool m_QuitRequested = false;
    std::mutex m_PostedMutex;
    std::vector<std::function<void()>> m_Posted;
};

template <class T> T* MainLoop::FindService() {
    return static_cast<T*>(FindServiceRaw(typeid(T)));
}

template <class T> T& MainLoop::Service() {
    if (T* existing = FindService<T>())
        return *existing;
    // Construct first, register after: a service's constructor may ask for other services.
    auto instance = std::make_shared<T>(*this);
    T* raw = instance.get();
    m_Services.push_back({typeid(T), std::move(instance)});
    return *raw;
}

} // namespace Engine

/*
 * Drives the game frame by frame: RunFrame() advances the clock, runs the posted work, then runs
 * the handlers phase by phase, and the other Run methods decide how often to repeat that and
 * whether to wait in between. Loops nest: a new one becomes current and remembers the one before,
 * which its destructor restores, so they must be destroyed in reverse order of creation. Only the
 * posted work is guarded by a mutex; handlers and services belong to the loop's own thread.
 */
#include "engine/core/MainLoop.h"

#include "engine/core/Log.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {
MainLoop* g_Current = nullptr;
}

MainLoop::MainLoop(ClockKind clock)
    : m_Clock(clock), m_MainThread(std::this_thread::get_id()), m_Previous(g_Current) {
    g_Current = this;
    Log::SetMainThread(m_MainThread);
}

MainLoop::~MainLoop() {
    // Services go first, newest first, while the loop is still current: their destructors
    // may cancel waits or unregister handlers.
    while (!m_Services.empty()) {
        // Taken off the list before it is destroyed, so a destructor that looks up services finds
        // the older ones but not itself.
        auto instance = std::move(m_Services.back().instance);
        m_Services.pop_back();
        instance.reset();
    }
    g_Current = m_Previous;
}

MainLoop* MainLoop::Current() {
    return g_Current;
}

MainLoop& MainLoop::Get() {
    if (!g_Current)
        throw std::logic_error("no main loop exists");
    return *g_Current;
}

MainLoop::HandlerId MainLoop::AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
    HandlerId id = m_NextHandlerId++;
    // Pushing into a phase's vector during a frame could reallocate it under the handler that is
    // running, so additions wait until the frame is over.
    if (m_RunningFrame)
        m_PendingHandlers.push_back({phase, Handler{id, std::move(handler)}});
    else
        m_Phases[static_cast<int>(phase)].push_back(Handler{id, std::move(handler)});
    return id;
}

void MainLoop::RemovePhaseHandler(HandlerId id) {
    for (auto& handlers : m_Phases)
        for (auto& h : handlers)
            if (h.id == id)
                h.run = nullptr; // compacted after the frame, so a running phase's iteration stays valid
    std::erase_if(m_PendingHandlers, [id](const auto& p) { return p.second.id == id; });
}

void* MainLoop::FindServiceRaw(std::type_index type) const {
    for (const auto& s : m_Services)
        if (s.type == type)
            return s.instance.get();
    return nullptr;
}

void MainLoop::RunPosted() {
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(m_PostedMutex);
        // Swapping the queue out lets the work run unlocked: work that calls Post() does not
        // deadlock, and what it posts runs in the next frame.
        posted.swap(m_Posted);
    }
    for (auto& work : posted)
        work();
}

void MainLoop::Post(std::function<void()> work) {
    std::lock_guard lock(m_PostedMutex);
    m_Posted.push_back(std::move(work));
}

void MainLoop::RunFrame() {
    m_Clock.BeginFrame();
    m_RunningFrame = true;
    RunPosted();
    for (auto& handlers : m_Phases) {
        // Index loop: handlers may be removed (nulled) while the phase runs; added ones wait.
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            if (handlers[i].run)
                handlers[i].run();
        }
    }
    m_RunningFrame = false;
    for (auto& handlers : m_Phases)
        std::erase_if(handlers, [](const Handler& h) { return !h.run; });
    for (auto& [phase, handler] : m_PendingHandlers)
        m_Phases[static_cast<int>(phase)].push_back(std::move(handler));
    m_PendingHandlers.clear();
}

void MainLoop::Run() {
    while (!m_QuitRequested) {
        RunFrame();
        m_Clock.WaitForNextFrame();
    }
}

void MainLoop::RunFrames(int frames) {
    for (int i = 0; i < frames && !m_QuitRequested; ++i)
        RunFrame();
}

// On the virtual clock 20 ms is 1.2 frames, so 2 run, without waiting. On the real clock the end
// time is tested before each frame, so the last one may overrun it.
void MainLoop::RunFor(double milliseconds) {
    if (m_Clock.Kind() == ClockKind::Virtual) {
        // A hair below the exact count so that 5000 ms is 300 frames, not 301 through rounding.
        RunFrames(
            static_cast<int>(std::ceil(milliseconds / 1000.0 / FrameClock::VirtualFrameSeconds - 1e-9)));
        return;
    }
    double end = m_Clock.UnscaledTime() + milliseconds / 1000.0;
    while (m_Clock.UnscaledTime() < end && !m_QuitRequested) {
        RunFrame();
        m_Clock.WaitForNextFrame();
    }
}

bool MainLoop::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        RunFrame();
        if (m_Clock.Kind() == ClockKind::Real)
            m_Clock.WaitForNextFrame();
    }
    // Asked once more so that a condition met by the last frame counts; with maxFrames 0 this is
    // the only check.
    return done();
}

} // namespace Engine

/*
 * Imitates a phone's ad SDK with one worker thread that runs timed jobs. Public calls update the
 * placement sets or the screen at once and Post a job for the callbacks; Run takes the jobs by due
 * time and hands each the current listener, so callbacks arrive on the worker thread. m_Lock
 * guards the jobs, the two sets, the listener and the stop flag. A full-screen ad must be loaded
 * before Show, which uses the load up.
 */
#include "sdk/desktop/DesktopAdsSdk.h"

#include "engine/core/Log.h"
#include "sdk/desktop/DesktopAdOverlay.h"
#include "sdk/desktop/DesktopNativePanel.h"
#include "sdk/native/OrvaneNativeAdViewAttributes.h"

#include <algorithm>

namespace Orvane::Sdk::Desktop {

// The worker starts inside the initialiser list, so the members Run uses must be declared before
// m_Thread.
DesktopAdsSdk::DesktopAdsSdk(DesktopAdSettings settings)
    : m_Settings(settings), m_Thread([this] { Run(); }) {}

DesktopAdsSdk::~DesktopAdsSdk() {
    {
        // Set under the lock so the worker cannot miss it between testing the flag and going to
        // sleep. The join waits for a job in progress; jobs still queued are dropped.
        std::lock_guard lock(m_Lock);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void DesktopAdsSdk::setAdListener(std::shared_ptr<Native::AdListener> listener) {
    {
        std::lock_guard lock(m_Lock);
        m_Listener = std::move(listener);
    }
    // Posted after the listener is stored, so the job finds the new one.
    Post([](Native::AdListener& listener) { listener.initSuccessful(); });
}

bool DesktopAdsSdk::IsLoaded(const std::string& placement) {
    std::lock_guard lock(m_Lock);
    return m_Loaded.contains(placement);
}

void DesktopAdsSdk::Load(const std::string& placement, const std::string& adType) {
    {
        std::lock_guard lock(m_Lock);
        // The failed insert means a load is already under way; a repeated request gets no callback
        // of its own.
        if (m_Loaded.contains(placement) || !m_Loading.insert(placement).second)
            return;
    }
    const bool fails = m_Settings.failLoads;
    // The job may capture `this` because the destructor joins the worker before the members go.
    Post(
        [this, placement, adType, fails](Native::AdListener& listener) {
            {
                // The sets change before the callback, so a listener asking IsLoaded from ready
                // gets true. The lock is released first, as the listener may call back in.
                std::lock_guard lock(m_Lock);
                m_Loading.erase(placement);
                if (!fails)
                    m_Loaded.insert(placement);
            }
            if (fails)
                listener.error(adType, placement, 3, "no fill (simulated)");
            else
                listener.ready(adType, placement);
        },
        m_Settings.loadSeconds);
}

void DesktopAdsSdk::Show(const std::string& placement, const std::string& adType) {
    {
        std::lock_guard lock(m_Lock);
        // Erasing both tests and uses up the load: the same placement has to be loaded again
        // before its next show.
        if (m_Loaded.erase(placement) == 0) {
            Engine::Log::Warning("desktop ad SDK: " + placement + " is not loaded");
            return;
        }
    }
    // weak_from_this gives a usable pointer only when a shared_ptr owns this object.
    DesktopAdOverlay::Open(weak_from_this(), placement, adType, m_Settings);
    Post([placement, adType](Native::AdListener& listener) {
        listener.opened(adType, placement);
        listener.shown(adType, placement);
    });
}

void DesktopAdsSdk::OnFullScreenAdFinished(const std::string& placement, const std::string& adType,
                                           bool playedToEnd) {
    // An early close sends closed alone; a rewarded video played to its end sends playended,
    // rewarded, closed.
    Post([placement, adType, playedToEnd](Native::AdListener& listener) {
        if (playedToEnd) {
            listener.playended(adType, placement);
            if (adType == "rewarded")
                listener.rewarded(adType, placement);
        }
        listener.closed(adType, placement);
    });
}

void DesktopAdsSdk::OnAdClicked(const std::string& placement, const std::string& adType) {
    Post([placement, adType](Native::AdListener& listener) { listener.clicked(adType, placement); });
}

void DesktopAdsSdk::showNativeAd(const std::string& placement, const std::string& attributes) {
    // The panel is made on the calling thread; the callbacks alone go to the worker.
    DesktopNativePanel::Show(placement, OrvaneNativeAdViewAttributes::FromJSON(attributes));
    Post([placement](Native::AdListener& listener) {
        listener.opened("native", placement);
        listener.shown("native", placement);
    });
}

void DesktopAdsSdk::removeNativeAd(const std::string& placement) {
    // No closed callback is sent when Remove answers false.
    if (DesktopNativePanel::Remove(placement))
        Post([placement](Native::AdListener& listener) { listener.closed("native", placement); });
}

void DesktopAdsSdk::Post(Job job, double delaySeconds) {
    const auto due = Clock::now() +
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
    {
        std::lock_guard lock(m_Lock);
        // Kept in due order; equal times keep their posting order.
        const auto at =
            std::upper_bound(m_Jobs.begin(), m_Jobs.end(), due,
                             [](Clock::time_point time, const Timed& timed) { return time < timed.due; });
        // With jobs due at 1, 2 and 2 seconds, a new one due at 2 goes in last and one due at 1.5
        // goes second.
        m_Jobs.insert(at, Timed{due, std::move(job)});
    }
    // Needed even when the worker is waiting for a due time, because the new job may be due
    // sooner.
    m_Wake.notify_all();
}

void DesktopAdsSdk::Run() {
    std::unique_lock lock(m_Lock);
    while (!m_Stopping) {
        if (m_Jobs.empty()) {
            // Both waits release the lock and then return to the top of the loop, so a stop, an
            // earlier job or a spurious wake-up is handled by testing again.
            m_Wake.wait(lock);
            continue;
        }
        if (Clock::now() < m_Jobs.front().due) {
            m_Wake.wait_until(lock, m_Jobs.front().due);
            continue;
        }
        // Taken out of the queue before unlocking, since Post may change the queue while the job
        // runs.
        Timed next = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        // This copy keeps the listener alive through the job even if setAdListener replaces it
        // meanwhile.
        std::shared_ptr<Native::AdListener> listener = m_Listener;
        // The listener is called without the lock, as the phone's SDK calls it from its thread.
        lock.unlock();
        if (listener)
            next.job(*listener);
        lock.lock();
    }
}

} // namespace Orvane::Sdk::Desktop

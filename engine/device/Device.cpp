/*
 * Ties the device services to one main loop: launcher cleanup runs as a phase handler, while the
 * data folder and device id are worked out on first request and then cached. Asking for the id
 * goes through DataFolder(), which fixes the folder, so SetDataFolder has to come before either.
 * Reachability is answered by a background checker that can be replaced.
 */
#include "engine/device/Device.h"

#include "engine/device/DataFolder.h"
#include "engine/device/DeviceId.h"
#include "engine/net/HttpUrlPolicy.h"

#include <sys/utsname.h>

#include <stdexcept>

namespace Engine {

namespace {
constexpr std::chrono::seconds kProbeInterval{10};
constexpr std::chrono::seconds kProbeTimeout{3};
} // namespace

Device::Device(MainLoop& loop)
    : m_Loop(loop),
      m_Reachability(std::make_unique<Reachability>(Reachability::InterfaceProbe(), kProbeInterval)) {
    // Launchers that have exited are collected between frames, so none lingers as a zombie.
    m_ReapHandler = m_Loop.AddPhaseHandler(FramePhase::LateUpdate, [this] {
        if (m_Launcher.HasRunningChildren())
            m_Launcher.ReapFinished();
    });
}

// The handler captures `this`, so it has to be gone before the members are.
Device::~Device() {
    m_Loop.RemovePhaseHandler(m_ReapHandler);
}

void Device::SetDataFolder(std::filesystem::path folder) {
    if (m_DataFolderUsed)
        throw std::logic_error("the data folder is in use already: set it before the first use");
    m_DataFolder = std::move(folder);
}

const std::filesystem::path& Device::DataFolder() {
    if (!m_DataFolder)
        m_DataFolder = DataFolder::DefaultPath();
    if (!m_DataFolderUsed)
        DataFolder::Ensure(*m_DataFolder);
    // Set only after Ensure has succeeded: if it throws, the folder can still be changed and the
    // next call tries again.
    m_DataFolderUsed = true;
    return *m_DataFolder;
}

const std::string& Device::DeviceId() {
    if (!m_DeviceId)
        m_DeviceId = DeviceId::LoadOrCreate(DataFolder());
    return *m_DeviceId;
}

std::string Device::Model() const {
    utsname system{};
    if (::uname(&system) != 0)
        return "desktop";
    return std::string(system.sysname) + " " + system.machine;
}

void Device::SetReachabilityTarget(const std::string& host, int port) {
    Reachability::Probe probe = HttpUrlPolicy::IsLoopbackHost(host)
                                    ? Reachability::Probe([] { return true; })
                                    : Reachability::ServerProbe(host, port, kProbeTimeout);
    // The new checker starts before the old one is destroyed, and that destructor waits for a
    // probe in progress. References from ReachabilityProbe() end here.
    m_Reachability = std::make_unique<Reachability>(std::move(probe), kProbeInterval);
}

} // namespace Engine

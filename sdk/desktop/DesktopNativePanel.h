#pragma once

#include "engine/scene/Component.h"
#include "engine/task/Task.h"
#include "sdk/native/OrvaneNativeAdViewAttributes.h"

#include <string>

namespace Orvane::Sdk::Desktop {

// A simulated native ad: a "Sponsored" panel in the rectangle its attributes give, above every
// layer, until removed. Main thread.
class DesktopNativePanel : public Engine::Component {
public:
    static constexpr float ReferenceWidth = 720;
    static constexpr float ReferenceHeight = 1280;

    // Shows the panel of `placement`, replacing one already shown.
    static void Show(const std::string& placement, const OrvaneNativeAdViewAttributes& attributes);
    // Removes it; answers whether one was shown.
    static bool Remove(const std::string& placement);
    static DesktopNativePanel* Find(const std::string& placement);

    const std::string& Placement() const { return m_Placement; }

private:
    std::string m_Placement;
    Engine::Task<void> m_Dressing;
};

} // namespace Orvane::Sdk::Desktop

#pragma once

#include "engine/scene/Component.h"
#include "engine/task/Task.h"
#include "sdk/desktop/DesktopAdSettings.h"

#include <memory>
#include <string>

namespace Engine {
class Text;
class GameObject;
} // namespace Engine

namespace Orvane::Sdk::Desktop {

class DesktopAdsSdk;

// A simulated full-screen ad, above every layer: a countdown for the video's length, a close
// button from the closable time on. Playing to the end or closing tells the SDK, which sends
// the callbacks from its thread. Main thread.
class DesktopAdOverlay : public Engine::Component {
public:
    static void Open(std::weak_ptr<DesktopAdsSdk> sdk, std::string placement, std::string adType,
                     const DesktopAdSettings& settings);
    // The ad on screen, if any.
    static DesktopAdOverlay* Current();

    const std::string& Placement() const { return m_Placement; }
    const std::string& AdType() const { return m_AdType; }
    double Elapsed() const { return m_Elapsed; }
    double SecondsLeft() const;
    bool IsClosable() const;
    // Closes the ad when it may be closed; answers whether it did.
    bool Close();
    // The player tapped the ad itself.
    void Click();

protected:
    void Update() override;

private:
    void Build();
    void Refresh();
    void Finish(bool playedToEnd);

    std::weak_ptr<DesktopAdsSdk> m_Sdk;
    std::string m_Placement;
    std::string m_AdType;
    DesktopAdSettings m_Settings;
    double m_StartTime = 0;
    double m_Elapsed = 0;
    bool m_Finished = false;
    Engine::Text* m_Countdown = nullptr;
    Engine::GameObject* m_CloseButton = nullptr;
    Engine::Task<void> m_Dressing;
};

} // namespace Orvane::Sdk::Desktop

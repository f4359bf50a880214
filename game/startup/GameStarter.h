#pragma once

#include "engine/scene/Component.h"

namespace Tesselle {

// The start-up component of the boot scene. When its object is created it starts the board's
// and the level-up controller's configuration loads, brings up the page manager (which adopts
// the boot scene's loading page), caps the frame rate at 60 and hooks the request overlay to
// the request pipeline; on its first frame it brings up the ad bridge and the ad policy.
// Place it after the loading page's canvas in the boot scene, so that the page is active by
// the time the page manager looks for it.
class GameStarter : public Engine::Component {
public:
    static constexpr int TargetFrameRate = 60;

    static void StartModuels();
    // The overlay opens for every blocking request and closes when the last one ends, for as
    // long as the page manager lives (the whole run: it survives scene loads).
    static void InitBlock();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Tesselle

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Tesselle::UI {

// Keeps an element clear of the notch (44 units) and the home bar (34 units) on full-screen
// phones: a top bar moves down, a bottom bar grows, a scroll view pads its content. Runs once,
// on the element's first frame; does nothing on other devices.
class ScreenAdapter : public Engine::Component {
public:
    bool top = false;
    bool bottomBar = false;
    bool scrollView = false;

    static constexpr float NotchHeight = 44;
    static constexpr float HomeBarHeight = 34;

    // The adjustment itself, whatever the device.
    void ApplyFullScreenInsets();

    static void DeclareFields(Engine::FieldList<ScreenAdapter>& fields);

protected:
    void Start() override;
};

} // namespace Tesselle::UI

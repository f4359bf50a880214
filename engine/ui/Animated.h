#pragma once

namespace Engine {

// A component that the UI system steps in FramePhase::Animations while it is enabled:
// animations, animators, particle systems.
class Animated {
public:
    virtual ~Animated() = default;
    // Advances by `deltaTime` seconds of scaled game time.
    virtual void Step(float deltaTime) = 0;
};

} // namespace Engine

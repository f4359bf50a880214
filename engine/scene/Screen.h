#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

class MainLoop;

// The per-loop screen: its size in pixels. Screen points are pixels from the bottom-left
// corner, x to the right and y upward. Headless it is the reference portrait screen,
// 720 × 1280; the window sets its own size.
class Screen {
public:
    explicit Screen(MainLoop& loop);

    Vector2 Size() const { return m_Size; }
    float Width() const { return m_Size.x; }
    float Height() const { return m_Size.y; }
    void SetSize(Vector2 pixels);

private:
    MainLoop& m_Loop;
    Vector2 m_Size{720, 1280};
};

} // namespace Engine

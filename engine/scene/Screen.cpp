/*
 * Keeps the screen size and asks the loop's World for a new layout when it changes.
 */
#include "engine/scene/Screen.h"

#include "engine/scene/World.h"

#include <stdexcept>

namespace Engine {

Screen::Screen(MainLoop& loop) : m_Loop(loop) {}

void Screen::SetSize(Vector2 pixels) {
    // Written as a negation so that NaN is refused too.
    if (!(pixels.x > 0 && pixels.y > 0))
        throw std::invalid_argument("a screen needs a positive size");
    if (pixels == m_Size)
        return;
    m_Size = pixels;
    m_Loop.Service<World>().MarkLayoutChanged();
}

} // namespace Engine

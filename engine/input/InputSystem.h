#pragma once

#include "engine/core/MainLoop.h"
#include "engine/core/Vector2.h"

#include <SDL_events.h>

#include <map>
#include <vector>

namespace Engine {

class EventSystem;
class Renderer;
class Screen;

// The per-loop bridge from SDL's events to the game, drained in FramePhase::Input while a
// window is open. The left mouse button and each finger on a touch screen become pointer
// presses, moves and releases at screen points (pixels from the bottom-left corner, the
// event system's units), so whatever the window's size and pixel density a tap lands
// where it shows. Typing reaches the selected input field: text, Backspace, Return, and
// Ctrl+V pastes; Escape asks to go back (EventSystem::Back). The window's close button quits
// the loop; resizing and uncovering it make the renderer draw again. While the window is
// minimised or hidden the sound is paused and, on the real clock, each frame waits for the
// window's events up to HiddenFrameMilliseconds: the game's timers still run on the wall
// clock, a few frames a second instead of sixty.
class InputSystem {
public:
    // Pointer ids: the mouse is 0, fingers count up from 1.
    static constexpr int MousePointer = 0;
    // Below FrameClock::MaximumDeltaTime, so hidden frames keep the wall clock's time.
    static constexpr int HiddenFrameMilliseconds = 250;

    explicit InputSystem(MainLoop& loop);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Handles every queued SDL event (nothing without a window).
    void Poll();
    void Handle(const SDL_Event& event);

    // A point of the window (SDL's points, y downward) as a screen point.
    Vector2 WindowToScreen(Vector2 point) const;

private:
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void HandleKey(const SDL_KeyboardEvent& key);
    // Shows the system's text input (an on-screen keyboard, an input method) only while an
    // input field has the keyboard.
    void FollowFocus();
    // Pauses or resumes the sound as the window is hidden or shown, and idles while hidden.
    void FollowWindowShown();

    MainLoop& m_Loop;
    EventSystem& m_Events;
    Renderer& m_Renderer;
    Screen& m_Screen;
    std::map<SDL_FingerID, int> m_Fingers;
    int m_NextFinger = 1;
    bool m_MouseDown = false;
    bool m_TextInputOn = false;
    bool m_WindowShown = true;
    std::vector<MainLoop::HandlerId> m_Handlers;
};

} // namespace Engine

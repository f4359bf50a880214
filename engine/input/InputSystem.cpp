/*
 * Turns SDL events into calls on the EventSystem during the main loop's Input phase. Poll empties
 * the queue first, then lets FollowFocus and FollowWindowShown react to the state those events
 * left behind. Mouse and finger positions are converted from a top-left origin to screen pixels
 * counted from the bottom. Presses are remembered per pointer, so moves and releases are passed on
 * only for a press that was passed on before.
 */
#include "engine/input/InputSystem.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h" // before InputField.h, whose fields need the whole Text

#include <SDL.h>

namespace Engine {

InputSystem::InputSystem(MainLoop& loop)
    : m_Loop(loop), m_Events(loop.Service<EventSystem>()), m_Renderer(loop.Service<Renderer>()),
      m_Screen(loop.Service<Screen>()) {
    m_Handlers.push_back(loop.AddPhaseHandler(FramePhase::Input, [this] { Poll(); }));
}

InputSystem::~InputSystem() {
    for (MainLoop::HandlerId id : m_Handlers)
        m_Loop.RemovePhaseHandler(id);
}

void InputSystem::Poll() {
    // Without SDL video there is no window to read from, so headless runs skip input altogether.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
    // Runs after the whole queue, so a click that moved the focus switches text input in the same
    // frame.
    FollowFocus();
    FollowWindowShown();
}

void InputSystem::FollowWindowShown() {
    const RenderTarget* target = m_Renderer.Target();
    // With no render target the window counts as shown, so audio isn't paused and the loop doesn't
    // sleep.
    const bool shown = !target || target->Shown();
    if (shown != m_WindowShown) {
        m_WindowShown = shown;
        // Unlike the services taken in the constructor, audio may be absent.
        if (AudioSystem* audio = m_Loop.FindService<AudioSystem>())
            audio->SetPaused(!shown);
        if (shown)
            m_Renderer.Invalidate();
    }
    // Sleeping here rather than in the frame clock wakes the loop as soon as the window
    // comes back; the event stays queued for the next frame.
    if (!shown && m_Loop.Clock().Kind() == ClockKind::Real)
        SDL_WaitEventTimeout(nullptr, HiddenFrameMilliseconds);
}

// With a density of 2 and a screen 1200 high, window point (100, 50) becomes (200, 1100).
Vector2 InputSystem::WindowToScreen(Vector2 point) const {
    const RenderTarget* target = m_Renderer.Target();
    const Vector2 density = target ? target->PixelsPerPoint() : Vector2(1, 1);
    return {point.x * density.x, m_Screen.Height() - point.y * density.y};
}

void InputSystem::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        m_Loop.Quit();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            m_Renderer.SyncScreenSize();
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 event.window.event == SDL_WINDOWEVENT_RESTORED)
            m_Renderer.Invalidate();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // A touch screen also reports each finger as a mouse; the finger events count.
        const SDL_MouseButtonEvent& button = event.button;
        if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
            break;
        const Vector2 at = WindowToScreen({static_cast<float>(button.x), static_cast<float>(button.y)});
        // A second press, or a release without a press, is dropped, so PointerDown and PointerUp
        // alternate for the mouse.
        if (event.type == SDL_MOUSEBUTTONDOWN && !m_MouseDown) {
            m_MouseDown = true;
            m_Events.PointerDown(at, MousePointer);
        } else if (event.type == SDL_MOUSEBUTTONUP && m_MouseDown) {
            m_MouseDown = false;
            m_Events.PointerUp(at, MousePointer);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        // Motion counts only while the button is held; hovering reports nothing.
        if (m_MouseDown && event.motion.which != SDL_TOUCH_MOUSEID)
            m_Events.PointerMove(
                WindowToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}),
                MousePointer);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event.tfinger);
        break;
    case SDL_TEXTINPUT:
        m_Events.TypeText(event.text.text);
        break;
    case SDL_KEYDOWN:
        HandleKey(event.key);
        break;
    default:
        break;
    }
}

void InputSystem::HandleFinger(const SDL_TouchFingerEvent& finger) {
    // Finger positions are fractions of the window.
    const Vector2 size = m_Screen.Size();
    // On a 1000 by 500 screen, a finger at (0.25, 0.2) lands at (250, 400).
    const Vector2 at{finger.x * size.x, (1 - finger.y) * size.y};
    if (finger.type == SDL_FINGERDOWN) {
        if (m_Fingers.contains(finger.fingerId))
            return;
        // Each touch gets a new number, even when SDL reuses a finger id, so a later touch isn't
        // mistaken for an earlier one.
        const int pointer = m_NextFinger++;
        m_Fingers[finger.fingerId] = pointer;
        m_Events.PointerDown(at, pointer);
        return;
    }
    auto it = m_Fingers.find(finger.fingerId);
    if (it == m_Fingers.end())
        return;
    // Copied before the erase below, which invalidates the iterator.
    const int pointer = it->second;
    if (finger.type == SDL_FINGERMOTION) {
        m_Events.PointerMove(at, pointer);
    } else {
        m_Fingers.erase(it);
        m_Events.PointerUp(at, pointer);
    }
}

void InputSystem::HandleKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
    case SDLK_BACKSPACE:
        m_Events.PressKey(EditKey::Backspace);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        m_Events.PressKey(EditKey::Submit);
        break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        m_Events.Back();
        break;
    case SDLK_v:
        // Plain v arrives as text through SDL_TEXTINPUT, so only the Ctrl combination is handled.
        // SDL gives a copy that has to be freed.
        if (key.keysym.mod & KMOD_CTRL) {
            if (char* pasted = SDL_GetClipboardText()) {
                m_Events.TypeText(pasted);
                SDL_free(pasted);
            }
        }
        break;
    default:
        break;
    }
}

// Text input follows the focused field: losing the selection, or selecting an object without an
// InputField, turns it off. SDL is called only when the state changes.
void InputSystem::FollowFocus() {
    const GameObject* selected = m_Events.Selected();
    const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    const bool typing = field && field->IsFocused();
    if (typing == m_TextInputOn)
        return;
    m_TextInputOn = typing;
    if (typing)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace Engine

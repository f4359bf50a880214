/*
 * Chooses on each call between SDL's clipboard and the in-process copy, depending on whether SDL
 * video is running.
 */
#include "engine/device/SystemClipboard.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace Engine {

namespace {
bool DesktopClipboardAvailable() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
} // namespace

std::string SystemClipboard::Text() const {
    if (!DesktopClipboardAvailable())
        return m_Text;
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void SystemClipboard::SetText(const std::string& text) {
    // Kept even when the desktop gets it too, so Text() still has the last text set here once
    // video is shut down.
    m_Text = text;
    if (DesktopClipboardAvailable() && SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning(std::string("clipboard: ") + SDL_GetError());
}

} // namespace Engine

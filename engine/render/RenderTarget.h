#pragma once

#include "engine/core/Vector2.h"

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace Engine {

enum class RenderTargetKind {
    Window,    // a resizable window, SDL's software renderer unless a GPU is asked for
    Offscreen, // an XRGB surface in memory: no display needed, pixel-exact screenshots
    None,      // nothing is drawn
};

struct RenderTargetOptions {
    RenderTargetKind kind = RenderTargetKind::Offscreen;
    // The surface's size, or the window's in screen points. 0 × 0: the reference 720 × 1280
    // offscreen; for a window the largest portrait of that shape that fits the display. A
    // window is never made larger than the display's usable area.
    int width = 0;
    int height = 0;
    bool gpu = false; // window only: an accelerated renderer (loads the GL stack)
    std::string title = "Tesselle";
    // Window only: a PNG shown by the window manager for the window (empty: none). One that
    // cannot be read is a warning, not a failure.
    std::string iconFile{};
};

// Where frames are drawn. Owns the SDL window or surface and its renderer.
class RenderTarget {
public:
    static constexpr int ReferenceWidth = 720;
    static constexpr int ReferenceHeight = 1280;

    // Throws std::runtime_error when the window or renderer cannot be made.
    explicit RenderTarget(const RenderTargetOptions& options);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    RenderTargetKind Kind() const { return m_Kind; }
    SDL_Renderer* Renderer() const { return m_Renderer; }
    SDL_Window* Window() const { return m_Window; }

    // The drawable size in pixels (HiDPI windows report more pixels than points).
    Vector2 PixelSize() const;
    // Pixels per screen point of the window (1 offscreen): mouse positions come in points.
    Vector2 PixelsPerPoint() const;

    // Whether the window can be seen: not minimised or hidden (always, offscreen).
    bool Shown() const;
    // The window's size in screen points (the surface's offscreen, 0 × 0 for None).
    SDL_Point WindowSize() const;

    void Present();
    // The pixels of a rectangle of the frame being drawn, row by row from its top-left.
    // Throws std::runtime_error on failure or a None target.
    std::vector<SDL_Color> ReadPixels(int x, int y, int width, int height) const;
    // Saves the frame being drawn as PNG; throws std::runtime_error on failure or a None target.
    void Screenshot(const std::string& file) const;

private:
    void OpenWindow(const RenderTargetOptions& options);
    void SetIcon(const std::string& file);

    RenderTargetKind m_Kind;
    SDL_Window* m_Window = nullptr;
    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    bool m_StartedVideo = false;
};

} // namespace Engine

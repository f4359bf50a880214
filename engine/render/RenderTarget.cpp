/*
 * Makes the place frames are drawn on (a window with its renderer, a surface in memory with a
 * software renderer, or nothing) and reads drawn pixels back from it. The constructor chooses by
 * kind, and a None target leaves the pointers null; the public methods that use them check for
 * that and answer with a default, do nothing or throw. The destructor does not run when a
 * constructor throws, so each failing setup step frees what was made before it.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

std::runtime_error SdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// The display's usable area: the screen less panels and docks.
SDL_Rect UsableArea() {
    SDL_Rect usable{0, 0, RenderTarget::ReferenceWidth, RenderTarget::ReferenceHeight};
    // Asks about the first display. An error or an empty area falls back to the reference size, so
    // callers get positive sides to work with.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {0, 0, RenderTarget::ReferenceWidth, RenderTarget::ReferenceHeight};
    return usable;
}

// The largest portrait window of the reference shape within 90% of the display's usable area.
SDL_Point FittedWindowSize() {
    const SDL_Rect usable = UsableArea();
    // One scale for both sides keeps the shape, and the 1.0 keeps the window from growing past the
    // reference. With 1920 × 1000 usable the height decides: 900 / 1280 is 0.703125, which gives a
    // window of 506 × 900.
    const double scale = std::min(
        {1.0, 0.9 * usable.w / RenderTarget::ReferenceWidth, 0.9 * usable.h / RenderTarget::ReferenceHeight});
    return {std::max(1, static_cast<int>(RenderTarget::ReferenceWidth * scale)),
            std::max(1, static_cast<int>(RenderTarget::ReferenceHeight * scale))};
}

// The size asked for, cut down to the usable area (a size kept from a larger screen).
SDL_Point OnDisplay(SDL_Point size) {
    const SDL_Rect usable = UsableArea();
    // Each side is cut on its own, so the shape can change: 720 × 1280 on an area 1000 high
    // becomes 720 × 1000.
    return {std::min(size.x, usable.w), std::min(size.y, usable.h)};
}

} // namespace

RenderTarget::RenderTarget(const RenderTargetOptions& options) : m_Kind(options.kind) {
    if (m_Kind == RenderTargetKind::None)
        return;
    // Bilinear scaling: sprites are drawn at many sizes.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (m_Kind == RenderTargetKind::Window) {
        OpenWindow(options);
    } else {
        // Each side falls back by itself: a request for 500 × 0 makes a surface of 500 × 1280.
        const int width = options.width > 0 ? options.width : ReferenceWidth;
        const int height = options.height > 0 ? options.height : ReferenceHeight;
        // XRGB: blending on an ARGB target leaves alpha below 255 in saved pictures.
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
        if (!m_Surface)
            throw SdlFailure("cannot make the offscreen surface");
        m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
        if (!m_Renderer) {
            SDL_FreeSurface(m_Surface);
            throw SdlFailure("cannot make the offscreen renderer");
        }
    }
    // This covers fills and lines only; a texture carries its own blend mode.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

void RenderTarget::OpenWindow(const RenderTargetOptions& options) {
    if (!options.gpu) {
        // The software renderer draws into the window's own framebuffer; SDL must not back
        // that with a GL context (on a machine without a GPU that loads a CPU rasterizer:
        // several times the memory and slower frames).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw SdlFailure("cannot start video");
    // Tells the destructor that it owes SDL's counted video start a matching quit. Offscreen
    // targets do not start video, so for them it stays false.
    m_StartedVideo = true;
    // Both sides must be given for the request to count. With either missing, both come from the
    // fitted size, unlike offscreen.
    const SDL_Point size = options.width > 0 && options.height > 0
                               ? OnDisplay(SDL_Point{options.width, options.height})
                               : FittedWindowSize();
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                size.y, flags);
    if (!m_Window) {
        // Built before the cleanup, since the calls below could replace SDL's error text.
        const std::runtime_error failure = SdlFailure("cannot open the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw failure;
    }
    // The -1 lets SDL take the first driver that supports the flags. Only the GPU choice asks for
    // vsync, so only there can presenting be held to the display's refresh.
    m_Renderer = SDL_CreateRenderer(m_Window, -1,
                                    options.gpu ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC
                                                : SDL_RENDERER_SOFTWARE);
    if (!m_Renderer) {
        const std::runtime_error failure = SdlFailure("cannot make the window's renderer");
        SDL_DestroyWindow(m_Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw failure;
    }
    if (!options.iconFile.empty())
        SetIcon(options.iconFile);
}

void RenderTarget::SetIcon(const std::string& file) {
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        Log::Warning("the window has no icon: cannot read " + file + ": " + IMG_GetError());
        return;
    }
    // SDL makes its own copy of the picture, so the surface can be freed right after.
    SDL_SetWindowIcon(m_Window, icon);
    SDL_FreeSurface(icon);
}

// The renderer goes before the surface or window it draws into, and video is stopped last.
RenderTarget::~RenderTarget() {
    if (m_Renderer)
        SDL_DestroyRenderer(m_Renderer);
    if (m_Surface)
        SDL_FreeSurface(m_Surface);
    if (m_Window)
        SDL_DestroyWindow(m_Window);
    if (m_StartedVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 RenderTarget::PixelSize() const {
    int w = 0, h = 0;
    if (m_Renderer)
        SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// A window of 360 × 640 points with 720 × 1280 pixels gives 2 on both axes. Without a window, or
// with a zero size on either side of the division, the answer is 1, so a caller can multiply or
// divide by it.
Vector2 RenderTarget::PixelsPerPoint() const {
    if (!m_Window)
        return {1, 1};
    int w = 0, h = 0;
    SDL_GetWindowSize(m_Window, &w, &h);
    const Vector2 pixels = PixelSize();
    if (w <= 0 || h <= 0 || pixels.x <= 0 || pixels.y <= 0)
        return {1, 1};
    return {pixels.x / static_cast<float>(w), pixels.y / static_cast<float>(h)};
}

bool RenderTarget::Shown() const {
    // Only these two flags are tested, so a window covered by others still counts as shown.
    return !m_Window || (SDL_GetWindowFlags(m_Window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

SDL_Point RenderTarget::WindowSize() const {
    SDL_Point size{0, 0};
    if (m_Window)
        SDL_GetWindowSize(m_Window, &size.x, &size.y);
    else if (m_Surface)
        size = {m_Surface->w, m_Surface->h};
    return size;
}

void RenderTarget::Present() {
    if (m_Renderer)
        SDL_RenderPresent(m_Renderer);
}

std::vector<SDL_Color> RenderTarget::ReadPixels(int x, int y, int width, int height) const {
    if (!m_Renderer)
        throw std::runtime_error("nothing is drawn on this target, so there are no pixels to read");
    // Negative sides count as 0. That leaves the buffer empty, which the test below turns into an
    // exception before SDL is asked for anything.
    std::vector<Uint32> raw(static_cast<std::size_t>(std::max(width, 0)) *
                            static_cast<std::size_t>(std::max(height, 0)));
    const SDL_Rect rect{x, y, width, height};
    // Rows are packed without padding at 4 bytes a pixel, hence the pitch of width * 4.
    if (raw.empty() ||
        SDL_RenderReadPixels(m_Renderer, &rect, SDL_PIXELFORMAT_XRGB8888, raw.data(), width * 4) != 0)
        throw SdlFailure("cannot read the frame's pixels");
    std::vector<SDL_Color> pixels;
    pixels.reserve(raw.size());
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x00FF8040 becomes 255,
    // 128, 64. The top byte holds no alpha, so 255 is written instead.
    for (Uint32 p : raw)
        pixels.push_back(
            {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255});
    return pixels;
}

void RenderTarget::Screenshot(const std::string& file) const {
    if (!m_Renderer)
        throw std::runtime_error("nothing is drawn on this target, so there is no screenshot");
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!shot)
        throw SdlFailure("cannot make the screenshot surface");
    // Uses the surface's own pitch, because SDL may pad its rows.
    const int read =
        SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_XRGB8888, shot->pixels, shot->pitch);
    // Saving is tried only after a good read, and the surface is freed before either throw so that
    // neither path leaks it.
    const int saved = read == 0 ? IMG_SavePNG(shot, file.c_str()) : -1;
    SDL_FreeSurface(shot);
    if (read != 0)
        throw SdlFailure("cannot read the frame");
    if (saved != 0)
        throw SdlFailure("cannot save " + file);
}

} // namespace Engine

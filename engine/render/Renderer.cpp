/*
 * Draws the world's canvases onto one target when something has changed, and keeps Screen at that
 * target's size. Two main loop handlers drive it: the input phase passes the size on, and the
 * render phase draws if the frame was invalidated or the world's change version has moved since
 * the last drawing. Open makes the target first, then the fonts, caches and painter that depend on
 * it, and Close drops them in reverse. With a None target only the target is made, and nothing is
 * drawn.
 */
#include "engine/render/Renderer.h"

#include "engine/render/CanvasPainter.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RunTextureCache.h"
#include "engine/render/ScaledTextureCache.h"
#include "engine/render/SdlColor.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <stdexcept>

namespace Engine {

Renderer::Renderer(MainLoop& loop)
    : m_Loop(loop), m_World(loop.Service<World>()), m_Ui(loop.Service<UiSystem>()) {
    // Made before the renderer, so they are still there when it goes.
    loop.Service<Screen>();
    loop.Service<FontMetrics>();
    m_Handlers.push_back(loop.AddPhaseHandler(FramePhase::Input, [this] { SyncScreenSize(); }));
    m_Handlers.push_back(loop.AddPhaseHandler(FramePhase::Render, [this] { RenderIfChanged(); }));
}

Renderer::~Renderer() {
    // The handlers capture `this`, so they must be gone before the object is.
    for (MainLoop::HandlerId id : m_Handlers)
        m_Loop.RemovePhaseHandler(id);
    Close();
}

void Renderer::Close() {
    // The measuring callbacks hold a reference to the font library, so they are withdrawn before
    // it is destroyed.
    if (m_Fonts)
        m_Loop.Service<FontMetrics>().SetMeasures(nullptr, nullptr);
    // Textures belong to the target's renderer: they go first.
    m_Painter.reset();
    m_Runs.reset();
    m_Scaled.reset();
    m_Textures.reset();
    m_Fonts.reset();
    m_Target.reset();
}

void Renderer::Open(const RenderTargetOptions& options) {
    // Allows opening again over an earlier target. If making the new one throws, the renderer is
    // left closed.
    Close();
    m_Target = std::make_unique<RenderTarget>(options);
    if (SDL_Renderer* renderer = m_Target->Renderer()) {
        m_Fonts = std::make_unique<FontLibrary>();
        m_Textures = std::make_unique<TextureCache>(renderer);
        // Only SDL's software renderer pays for every scaled copy.
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
            m_Scaled = std::make_unique<ScaledTextureCache>(renderer);
        m_Runs = std::make_unique<RunTextureCache>(renderer, *m_Fonts);
        m_Painter = std::make_unique<CanvasPainter>(renderer, *m_Textures, m_Scaled.get(), *m_Runs);
        FontLibrary& fonts = *m_Fonts;
        m_Loop.Service<FontMetrics>().SetMeasures(
            [&fonts](std::string_view text, float size, bool bold) { return fonts.Width(text, size, bold); },
            [&fonts](float size) { return fonts.LineHeight(size); });
    }
    SyncScreenSize();
    // Needed even when the size stayed the same, because a new target has not been drawn on yet.
    Invalidate();
}

void Renderer::SyncScreenSize() {
    if (!m_Target || !m_Target->Renderer())
        return;
    const Vector2 pixels = m_Target->PixelSize();
    Screen& screen = m_Loop.Service<Screen>();
    // A minimized window has no size; keep the last one.
    if (pixels.x > 0 && pixels.y > 0 && pixels != screen.Size()) {
        screen.SetSize(pixels);
        Invalidate();
    }
}

bool Renderer::RenderIfChanged() {
    if (!m_Target || !m_Target->Renderer())
        return false;
    // Nobody sees a minimised or hidden window: drawing it would only spend the CPU.
    if (!m_Target->Shown())
        return false;
    if (!m_Invalid && m_World.ChangeVersion() == m_DrawnVersion)
        return false;
    Draw();
    m_Target->Present();
    return true;
}

// Draws without presenting, so a screenshot can read the frame in between. It needs an open target
// with a renderer, which both callers check first.
void Renderer::Draw() {
    SDL_Renderer* renderer = m_Target->Renderer();
    const Camera* camera = Camera::Main(m_World);
    const SDL_Color background = ToSdlColor(camera ? camera->BackgroundColor() : Color::Black());
    // The clip is renderer state that outlasts a frame, so it is reset before anything is drawn.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer);
    const Vector2 size = m_Target->PixelSize();
    for (const Canvas* canvas : m_Ui.SortedCanvases())
        m_Painter->Paint(*canvas, size);
    // Reached once per drawn frame, after the last canvas; frames skipped as unchanged do not
    // count for the caches.
    m_Runs->EndFrame();
    if (m_Scaled)
        m_Scaled->EndFrame();
    // Read after painting, so a version moved by the painting itself does not ask for another
    // frame.
    m_DrawnVersion = m_World.ChangeVersion();
    m_Invalid = false;
    ++m_DrawnFrames;
}

// Skips the tests for change and visibility, so it works for a hidden window too. The drawing is
// recorded like any other, so the next render phase does not repeat it unless something changes.
void Renderer::Screenshot(const std::string& file) {
    if (!m_Target || !m_Target->Renderer())
        throw std::runtime_error(
            "no frame is drawn without a window or an offscreen target, so there is no screenshot");
    // Drawn afresh: after a present the contents of a window's back buffer are undefined.
    Draw();
    m_Target->Screenshot(file);
    m_Target->Present();
}

} // namespace Engine

#pragma once

#include "engine/core/MainLoop.h"
#include "engine/render/RenderTarget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class CanvasPainter;
class FontLibrary;
class RunTextureCache;
class ScaledTextureCache;
class TextureCache;
class UiSystem;
class World;

// The per-loop renderer: draws the canvases in FramePhase::Render, sorted by layer and order
// and then in hierarchy order, onto a window, an offscreen surface or nothing at all.
//
// A frame in which nothing visible changed (the world's change counter stands still and the
// target kept its size and contents) is neither drawn nor presented, so an idle game costs
// almost no CPU. While a target is open the screen has the target's size in pixels and text
// is laid out with the real fonts' measures.
class Renderer {
public:
    explicit Renderer(MainLoop& loop);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Replaces the target (none at first). Throws std::runtime_error when it cannot be made.
    void Open(const RenderTargetOptions& options);
    RenderTargetKind Kind() const { return m_Target ? m_Target->Kind() : RenderTargetKind::None; }
    RenderTarget* Target() const { return m_Target.get(); }

    // Draws at the end of this frame even if nothing changed (the window was uncovered).
    void Invalidate() { m_Invalid = true; }
    // The screen follows the target's size (the window was resized); the next frame draws.
    void SyncScreenSize();
    // The work of the render phase: draws and presents if anything visible changed.
    // Returns whether it drew.
    bool RenderIfChanged();
    // Saves the current frame as PNG. Throws std::runtime_error when nothing is drawn (no
    // target, or the None target) or the file cannot be written.
    void Screenshot(const std::string& file);

    // Frames drawn so far.
    std::int64_t DrawnFrames() const { return m_DrawnFrames; }

private:
    void Close();
    void Draw();

    MainLoop& m_Loop;
    World& m_World;
    UiSystem& m_Ui;
    std::unique_ptr<RenderTarget> m_Target;
    std::unique_ptr<FontLibrary> m_Fonts;
    std::unique_ptr<TextureCache> m_Textures;
    std::unique_ptr<ScaledTextureCache> m_Scaled;
    std::unique_ptr<RunTextureCache> m_Runs;
    std::unique_ptr<CanvasPainter> m_Painter;
    std::uint64_t m_DrawnVersion = 0;
    bool m_Invalid = true;
    std::int64_t m_DrawnFrames = 0;
    std::vector<MainLoop::HandlerId> m_Handlers;
};

} // namespace Engine

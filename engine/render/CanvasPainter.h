#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Affine2D.h"
#include "engine/ui/Canvas.h"

#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class Image;
class MeshGraphic;
class ParticleSystem;
class RawImage;
class RunTextureCache;
class ScaledTextureCache;
class Text;
class TextureCache;
struct Texture;

// Draws one canvas (with the canvases nested in it that do not sort on their own) onto the
// target: images by their type (simple, sliced, tiled, filled), raw images, graphics' own
// meshes, texts run by run, particles as sprite quads, each clipped by the masks above it.
class CanvasPainter {
public:
    // Without `scaled` (a renderer that scales for free) sprites are drawn from their textures.
    CanvasPainter(SDL_Renderer* renderer, TextureCache& textures, ScaledTextureCache* scaled,
                  RunTextureCache& runs)
        : m_Renderer(renderer), m_Textures(textures), m_Scaled(scaled), m_Runs(runs) {}

    // `target` is the target's size in pixels, which the screen has too.
    void Paint(const Canvas& canvas, Vector2 target);

    // World space to target pixels (y downward) for what this canvas draws.
    static Affine2D WorldToPixels(const Canvas& canvas, Vector2 target);

private:
    void PaintImage(const Image& image, const Affine2D& worldToPixels);
    void PaintRawImage(const RawImage& image, const Affine2D& worldToPixels);
    void PaintMesh(const MeshGraphic& graphic, const Affine2D& worldToPixels);
    void PaintText(const Text& text, const Affine2D& worldToPixels);
    void PaintParticles(const ParticleSystem& particles, const Affine2D& worldToPixels);
    // Clips to a world rectangle (none: the whole target); false when nothing of it shows.
    bool Clip(const std::optional<Rect>& world, const Affine2D& worldToPixels);
    SDL_Texture* TextureOf(const Texture& texture);
    // Draws the part `uv` of `texture` over the element's `area` from a copy scaled to its
    // size on the target, when the element is upright and such a copy is at hand.
    bool PaintScaledCopy(SDL_Texture* texture, const UvRect& uv, Rect area, const Affine2D& toPixels,
                         SDL_Color color);
    // Draws what the mesh holds with `texture`, and empties it. An opaque texture drawn
    // opaque skips blending.
    void Flush(SDL_Texture* texture, bool opaque = false);

    SDL_Renderer* m_Renderer;
    TextureCache& m_Textures;
    ScaledTextureCache* m_Scaled;
    RunTextureCache& m_Runs;
    Mesh m_Mesh;
    std::vector<Canvas::DrawItem> m_Items;
};

} // namespace Engine

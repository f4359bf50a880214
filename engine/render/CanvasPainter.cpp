/*
 * Draws a canvas through SDL. Paint collects the canvas's draw items and, for each one, sets the
 * clip rectangle and calls the painter for its kind. The painters join the object's local-to-world
 * map with the world-to-pixels map, append geometry to the shared m_Mesh and finish with Flush,
 * which draws and empties it. A painter therefore relies on finding m_Mesh empty and must leave it
 * so. Images and raw images first try a copy already scaled to the pixel size.
 */
#include "engine/render/CanvasPainter.h"

#include "engine/render/RunTextureCache.h"
#include "engine/render/ScaledTextureCache.h"
#include "engine/render/SdlColor.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace Engine {

namespace {

// The part of its texture a sprite uses; the whole texture without a sprite.
UvRect SpriteUv(const Sprite* sprite, Vector2 textureSize) {
    if (!sprite || textureSize.x <= 0 || textureSize.y <= 0)
        return {};
    const Rect r = sprite->rect;
    // A sprite at x 32, 32 wide, in a 128-wide texture runs from u 0.25 to 0.5.
    return {r.x / textureSize.x, r.y / textureSize.y, (r.x + r.width) / textureSize.x,
            (r.y + r.height) / textureSize.y};
}

// The largest rectangle of the sprite's shape inside `area`, placed by the pivot.
Rect PreserveAspect(Rect area, Vector2 pivot, const Sprite& sprite) {
    if (sprite.rect.width <= 0 || sprite.rect.height <= 0 || area.width <= 0 || area.height <= 0)
        return area;
    const float spriteRatio = sprite.rect.width / sprite.rect.height;
    // A sprite relatively wider than the area is limited by the width, otherwise by the height. A
    // 200x100 sprite in a 100x100 area has ratio 2 against 1, so it becomes 100x50, and a pivot y
    // of 0.5 leaves 25 on either side.
    if (spriteRatio > area.width / area.height) {
        const float height = area.width / spriteRatio;
        return {area.x, area.y + (area.height - height) * pivot.y, area.width, height};
    }
    const float width = area.height * spriteRatio;
    return {area.x + (area.width - width) * pivot.x, area.y, width, area.height};
}

// The determinant is the factor by which areas grow, so its root is a mean length scale: doubling
// both axes gives 4, hence 2. The absolute value is needed because the downward y flip makes the
// determinant negative.
float PixelScale(const Affine2D& map) {
    return std::sqrt(std::abs(map.Determinant()));
}

} // namespace

Affine2D CanvasPainter::WorldToPixels(const Canvas& canvas, Vector2 target) {
    // Read the canvas's own world-to-screen map off three points, then turn y downward.
    const Vector2 origin = canvas.WorldToScreen({0, 0});
    const Vector2 x = canvas.WorldToScreen({1, 0}) - origin;
    const Vector2 y = canvas.WorldToScreen({0, 1}) - origin;
    // Pixel y is the target height minus screen y, so both y components change sign: on a target
    // 600 high, an origin at screen y 100 lands at pixel y 500.
    return {x.x, -x.y, y.x, -y.y, origin.x, target.y - origin.y};
}

void CanvasPainter::Paint(const Canvas& canvas, Vector2 target) {
    const Affine2D worldToPixels = WorldToPixels(canvas, target);
    m_Items.clear();
    canvas.CollectDrawItems(m_Items);
    for (const Canvas::DrawItem& item : m_Items) {
        // A mask of no area hides everything under it.
        if (!Clip(item.clip, worldToPixels))
            continue;
        // A graphic of none of the kinds tested here draws nothing.
        if (item.particles) {
            PaintParticles(*item.particles, worldToPixels);
        } else if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            PaintImage(*image, worldToPixels);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(item.graphic)) {
            PaintRawImage(*raw, worldToPixels);
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            PaintText(*text, worldToPixels);
        } else if (const auto* mesh = dynamic_cast<const MeshGraphic*>(item.graphic)) {
            PaintMesh(*mesh, worldToPixels);
        }
    }
    // The clip rectangle is renderer state and would otherwise cut off whatever is drawn next.
    Clip(std::nullopt, worldToPixels);
}

// Sets the renderer's clip to a world rectangle, or removes it when there is none. On false the
// previous clip is still in place, so the caller must not draw the item.
bool CanvasPainter::Clip(const std::optional<Rect>& world, const Affine2D& worldToPixels) {
    if (!world) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return true;
    }
    const Vector2 a = worldToPixels.Apply(world->Min());
    const Vector2 b = worldToPixels.Apply(world->Max());
    // Min and max put the corners back in order after the y flip. Rounding goes outward, so partly
    // covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21.
    const int left = static_cast<int>(std::floor(std::min(a.x, b.x)));
    const int top = static_cast<int>(std::floor(std::min(a.y, b.y)));
    const int right = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    const int bottom = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    if (right <= left || bottom <= top)
        return false;
    const SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(m_Renderer, &rect);
    return true;
}

SDL_Texture* CanvasPainter::TextureOf(const Texture& texture) {
    return m_Textures.Get(texture.file.string());
}

// Draws the collected mesh and empties it, even when there was nothing to draw. Blending is
// switched off only for an opaque texture with full vertex alpha. Only the first vertex is looked
// at, so a caller that passes `opaque` must use the same alpha throughout the mesh. The blend mode
// is stored on the texture, which may be used again with another colour, so it is set anew before
// each draw.
void CanvasPainter::Flush(SDL_Texture* texture, bool opaque) {
    if (!m_Mesh.Empty() && texture)
        SDL_SetTextureBlendMode(texture, opaque && m_Mesh.vertices.front().color.a == 255
                                             ? SDL_BLENDMODE_NONE
                                             : SDL_BLENDMODE_BLEND);
    if (!m_Mesh.Empty())
        SDL_RenderGeometry(m_Renderer, texture, m_Mesh.vertices.data(),
                           static_cast<int>(m_Mesh.vertices.size()), m_Mesh.indices.data(),
                           static_cast<int>(m_Mesh.indices.size()));
    m_Mesh.Clear();
}

// Draws the area from a copy of the texture scaled to its exact pixel size. False means nothing
// was drawn or appended, and the caller stretches the texture itself.
bool CanvasPainter::PaintScaledCopy(SDL_Texture* texture, const UvRect& uv, Rect area,
                                    const Affine2D& toPixels, SDL_Color color) {
    if (!m_Scaled || !SpriteMesh::IsUpright(toPixels))
        return false;
    // Local y points up, so the top edge is at y + height.
    const Vector2 topLeft = toPixels.Apply({area.x, area.y + area.height});
    const Vector2 bottomRight = toPixels.Apply({area.x + area.width, area.y});
    const int left = static_cast<int>(std::lround(topLeft.x)), top = static_cast<int>(std::lround(topLeft.y));
    // Both edges are rounded and the size is their difference, so neighbours sharing an edge meet
    // without a gap: edges at 10.4 and 20.6 become 10 and 21, a width of 11.
    const int width = static_cast<int>(std::lround(bottomRight.x)) - left;
    const int height = static_cast<int>(std::lround(bottomRight.y)) - top;
    const Vector2 size = TextureCache::SizeOf(texture);
    // Turns the texture fractions back into whole texels: u 0.25 of a 128-wide texture is 32.
    const SDL_Rect from{static_cast<int>(std::lround(uv.u0 * size.x)),
                        static_cast<int>(std::lround(uv.v0 * size.y)),
                        static_cast<int>(std::lround((uv.u1 - uv.u0) * size.x)),
                        static_cast<int>(std::lround((uv.v1 - uv.v0) * size.y))};
    // At its own size a texture is copied as it is already.
    if (from.w == width && from.h == height)
        return false;
    SDL_Texture* copy = m_Scaled->Get(texture, from, width, height);
    if (!copy)
        return false;
    SpriteMesh::AppendPixelRect(m_Mesh,
                                {static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                                 static_cast<float>(height)},
                                {}, color);
    // Opacity is asked of the source texture, since the copy comes from a different cache.
    Flush(copy, m_Textures.IsOpaque(texture));
    return true;
}

void CanvasPainter::PaintImage(const Image& image, const Affine2D& worldToPixels) {
    const SDL_Color color = ToSdlColor(image.DrawColor());
    if (color.a == 0)
        return;
    const Sprite* sprite = image.GetSprite().get();
    // Without a sprite texture the white one is drawn, so the result is the image's plain colour.
    SDL_Texture* texture = sprite && sprite->texture ? TextureOf(*sprite->texture) : m_Textures.White();
    if (!texture)
        return;
    const Vector2 textureSize = TextureCache::SizeOf(texture);
    const UvRect uv = SpriteUv(sprite, textureSize);
    const RectTransform& transform = image.Transform();
    // The right-hand map applies first: local to world, then world to pixels.
    const Affine2D toPixels = worldToPixels * transform.LocalToWorld();
    Rect area = transform.rect();
    // Slicing and tiling need a sprite's border and size; a plain colour is simply stretched.
    ImageType type = image.Type();
    // The sliced and tiled cases below dereference the sprite and depend on this; the filled case
    // does not.
    if (!sprite && type != ImageType::Filled)
        type = ImageType::Simple;
    switch (type) {
    case ImageType::Simple:
        if (image.PreserveAspect() && sprite)
            area = PreserveAspect(area, transform.Pivot(), *sprite);
        if (PaintScaledCopy(texture, uv, area, toPixels, color))
            return;
        SpriteMesh::AppendQuad(m_Mesh, area, uv, toPixels, color);
        break;
    case ImageType::Sliced: {
        const SpriteBorder& b = sprite->border;
        // Converts border texels to local units, with 100 pixels per unit as the neutral value: at
        // 200, a border of 20 texels is drawn 10 units wide.
        const float units = 100.0f / sprite->pixelsPerUnit;
        // The border goes in twice, in left, bottom, right, top order: as local units for the
        // geometry and as fractions of the texture for the coordinates.
        SpriteMesh::AppendSliced(m_Mesh, area, uv,
                                 {b.left * units, b.bottom * units, b.right * units, b.top * units},
                                 {b.left / textureSize.x, b.bottom / textureSize.y, b.right / textureSize.x,
                                  b.top / textureSize.y},
                                 toPixels, color);
        break;
    }
    case ImageType::Tiled:
        SpriteMesh::AppendTiled(m_Mesh, area, uv, sprite->NativeSize(), toPixels, color);
        break;
    case ImageType::Filled: {
        const std::vector<Vector2> shape = image.FilledShape();
        SpriteMesh::AppendFan(m_Mesh, shape, area, uv, toPixels, color);
        break;
    }
    }
    Flush(texture, m_Textures.IsOpaque(texture));
}

void CanvasPainter::PaintRawImage(const RawImage& image, const Affine2D& worldToPixels) {
    const SDL_Color color = ToSdlColor(image.DrawColor());
    if (color.a == 0)
        return;
    const auto& source = image.GetTexture();
    SDL_Texture* texture = source ? TextureOf(*source) : m_Textures.White();
    if (!texture)
        return;
    // A raw image counts its rectangle from the bottom-left; textures from the top-left.
    const Rect r = image.UvRect();
    // A rectangle with y 0 and height 0.25, the bottom quarter, becomes v 0.75 to 1.
    const UvRect uv{r.x, 1 - (r.y + r.height), r.x + r.width, 1 - r.y};
    const RectTransform& transform = image.Transform();
    const Affine2D toPixels = worldToPixels * transform.LocalToWorld();
    if (PaintScaledCopy(texture, uv, transform.rect(), toPixels, color))
        return;
    SpriteMesh::AppendQuad(m_Mesh, transform.rect(), uv, toPixels, color);
    Flush(texture, m_Textures.IsOpaque(texture));
}

void CanvasPainter::PaintMesh(const MeshGraphic& graphic, const Affine2D& worldToPixels) {
    const auto source = graphic.mainTexture();
    SDL_Texture* texture = source ? TextureOf(*source) : m_Textures.White();
    if (!texture)
        return;
    const Affine2D toPixels = worldToPixels * graphic.Transform().LocalToWorld();
    const UIMesh mesh = graphic.GetMesh();
    for (const UIMesh::Vertex& v : mesh.vertices) {
        const Vector2 at = toPixels.Apply(v.position);
        m_Mesh.vertices.push_back({{at.x, at.y}, ToSdlColor(v.color), {v.uv.x, v.uv.y}});
    }
    // Assigned rather than appended: the indices count from zero, which fits only because m_Mesh
    // was empty before the vertices went in.
    m_Mesh.indices = mesh.indices;
    // Vertices may differ in alpha, so the mesh is not flushed as opaque.
    Flush(texture);
}

// Works in two passes: the first fetches each run's texture and finds the tallest ascent of its
// line, the second draws. They cannot be merged, because a later run may still raise the ascent
// that earlier ones are placed by.
void CanvasPainter::PaintText(const Text& text, const Affine2D& worldToPixels) {
    const Color tint = text.Tint();
    const Affine2D toPixels = worldToPixels * text.Transform().LocalToWorld();
    const float scale = PixelScale(toPixels);
    // Also stops NaN, and keeps the divisions by scale below from dividing by zero.
    if (!(scale > 0))
        return;
    struct Placed {
        const PlacedRun* run;
        const RunTexture* texture;
    };
    std::vector<Placed> placed;
    // Runs of one line share its top; their baselines meet at the tallest run's ascent.
    std::map<float, int> lineAscent;
    for (const PlacedRun& run : text.Layout().runs) {
        // Text is rasterized at its size on screen: font size 20 at scale 1.5 asks for 30 pixels.
        const int pixelSize = static_cast<int>(std::lround(run.style.fontSize * scale));
        if (pixelSize <= 0 || run.text.empty())
            continue;
        const RunTexture& texture =
            m_Runs.Get(run.text, pixelSize, run.style.bold, ToSdlColor(run.style.color));
        if (!texture.texture)
            continue;
        // Keeps the address of the cache's entry, so entries must stay in place while further runs
        // are fetched and until the drawing pass ends.
        placed.push_back({&run, &texture});
        // A new line starts at ascent 0. The key is the exact float, so runs share a baseline only
        // if their y is identical.
        int& ascent = lineAscent[run.position.y];
        ascent = std::max(ascent, texture.ascent);
    }
    const bool upright = SpriteMesh::IsUpright(toPixels);
    for (const Placed& p : placed) {
        const Color color = p.run->style.color * tint;
        // The run's own colour was already given to the cache for rasterizing, so red, green and
        // blue come from the tint alone; multiplying again would apply that colour twice. Alpha is
        // taken from the product.
        const SDL_Color vertex = ToSdlColor(Color(tint.r, tint.g, tint.b, color.a));
        if (vertex.a == 0)
            continue;
        // With a line ascent of 30 pixels and 20 for this run, it moves down by 10 to meet the
        // baseline.
        const float drop = static_cast<float>(lineAscent[p.run->position.y] - p.texture->ascent);
        // Glyphs rasterized at a small size come out a little wider than the layout measured
        // them at the text's own size: such a run is narrowed to its place, so that it does
        // not run into the next one.
        const float width = std::min(static_cast<float>(p.texture->width), std::ceil(p.run->width * scale));
        const float height = static_cast<float>(p.texture->height);
        if (upright) {
            // Whole pixels, one texel a pixel: text stays sharp.
            const Vector2 corner = toPixels.Apply(p.run->position);
            SpriteMesh::AppendPixelRect(
                m_Mesh, {std::round(corner.x), std::round(corner.y + drop), width, height}, {}, vertex);
        } else {
            // Pixel sizes are divided by scale because the quad goes through toPixels again. With
            // y pointing up, the bottom edge lies drop plus height below the run's top.
            const Rect local{p.run->position.x, p.run->position.y - (drop + height) / scale, width / scale,
                             height / scale};
            SpriteMesh::AppendQuad(m_Mesh, local, {}, toPixels, vertex);
        }
        // Flushed per run, since one draw call takes one texture.
        Flush(p.texture->texture);
    }
}

void CanvasPainter::PaintParticles(const ParticleSystem& particles, const Affine2D& worldToPixels) {
    if (particles.Particles().empty())
        return;
    const Sprite* sprite = particles.GetSprite().get();
    SDL_Texture* texture = sprite && sprite->texture ? TextureOf(*sprite->texture) : m_Textures.Dot();
    if (!texture)
        return;
    const UvRect uv = SpriteUv(sprite, TextureCache::SizeOf(texture));
    const Affine2D toPixels = worldToPixels * particles.Transform().LocalToWorld();
    for (const Particle& particle : particles.Particles()) {
        const SDL_Color color = ToSdlColor(particle.color);
        if (color.a == 0 || particle.size <= 0)
            continue;
        // A particle's position is its centre, while the rectangle starts at a corner.
        const float half = particle.size / 2;
        SpriteMesh::AppendQuad(
            m_Mesh, {particle.position.x - half, particle.position.y - half, particle.size, particle.size},
            uv, toPixels, color);
    }
    // The particles share one texture and go out in a single draw call; if every one was skipped,
    // the mesh is empty and nothing is drawn.
    Flush(texture);
}

} // namespace Engine

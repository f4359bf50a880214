#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Affine2D.h"

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <span>

namespace Engine {

// The part of a texture a sprite uses, in 0..1 of the texture; v grows downward, so (u0, v0)
// is the sprite's top-left corner.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Edges of a rectangle: for nine-slicing, how much of each side stays unstretched.
struct EdgeSizes {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// Triangles of sprites. Shapes are given in an element's own space (y upward) and placed on
// the target through `toPixels`; a point's texture coordinate follows from where it lies in
// `area`, the rectangle the whole sprite covers. Quads are laid out so that SDL's software
// renderer copies the upright ones as smoothly scaled rectangles and rasterizes the rest.
class SpriteMesh {
public:
    // Whether a map keeps an element upright on the target (y turned downward, no turn,
    // no mirror): its top-left corner lands top-left.
    static bool IsUpright(const Affine2D& toPixels);
    // A convex polygon, filled as a fan from its first point (an image's filled shape).
    static void AppendFan(Mesh& mesh, std::span<const Vector2> points, Rect area, const UvRect& uv,
                          const Affine2D& toPixels, SDL_Color color);
    static void AppendQuad(Mesh& mesh, Rect area, const UvRect& uv, const Affine2D& toPixels,
                           SDL_Color color);
    // An upright rectangle given straight in target pixels (y downward).
    static void AppendPixelRect(Mesh& mesh, SDL_FRect rect, const UvRect& uv, SDL_Color color);
    // The sprite cut in nine: corners keep their size, edges stretch one way, the middle both.
    // `border` is in the element's units, `uvBorder` in texture fractions; borders wider than
    // the area shrink in proportion.
    static void AppendSliced(Mesh& mesh, Rect area, const UvRect& uv, EdgeSizes border, EdgeSizes uvBorder,
                             const Affine2D& toPixels, SDL_Color color);
    // The sprite repeated at `tile` size from the bottom-left corner, the last row and column
    // cut. More than 4096 tiles draw as one stretched sprite instead of stalling the frame.
    static void AppendTiled(Mesh& mesh, Rect area, const UvRect& uv, Vector2 tile, const Affine2D& toPixels,
                            SDL_Color color);
};

} // namespace Engine

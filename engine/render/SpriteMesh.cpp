#include "engine/render/SpriteMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

// Beyond this many tiles the sprite is stretched once instead: a tiny tile over a large area
// would stall the frame.
constexpr int MaximumTiles = 4096;

SDL_Vertex Vertex(Vector2 local, Vector2 texture, const Affine2D& toPixels, SDL_Color color) {
    const Vector2 p = toPixels.Apply(local);
    return {{p.x, p.y}, color, {texture.x, texture.y}};
}

// Whether a quad's corners at `a` and `b` are its top-left and bottom-right on the target.
bool SpansDown(SDL_FPoint a, SDL_FPoint b) {
    return (a.x <= b.x && a.y <= b.y) || (b.x <= a.x && b.y <= a.y);
}

// Adds the four corners as two triangles. SDL's software renderer copies a pair of triangles
// that share the top-left to bottom-right diagonal of an upright rectangle as one texture
// copy: smoothly scaled, but with the texture read off those two corners alone. An upright
// sprite takes that diagonal; a turned or mirrored one the other, so it is drawn as the
// triangles it is.
void AppendCorners(Mesh& mesh, const SDL_Vertex (&corners)[4], bool upright) {
    const int first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), std::begin(corners), std::end(corners));
    const bool acrossOneThree = upright || !SpansDown(corners[1].position, corners[3].position);
    static constexpr int OneThree[] = {1, 0, 3, 1, 3, 2};
    static constexpr int ZeroTwo[] = {0, 1, 2, 0, 2, 3};
    for (int index : acrossOneThree ? OneThree : ZeroTwo)
        mesh.indices.push_back(first + index);
}

// A quad from its local rectangle and the texture rectangle it shows. Corners in the order
// bottom-left, top-left, top-right, bottom-right of the element.
void AppendMapped(Mesh& mesh, Rect local, UvRect uv, const Affine2D& toPixels, SDL_Color color) {
    if (local.width <= 0 || local.height <= 0)
        return;
    const SDL_Vertex corners[4] = {
        Vertex({local.x, local.y}, {uv.u0, uv.v1}, toPixels, color),
        Vertex({local.x, local.y + local.height}, {uv.u0, uv.v0}, toPixels, color),
        Vertex({local.x + local.width, local.y + local.height}, {uv.u1, uv.v0}, toPixels, color),
        Vertex({local.x + local.width, local.y}, {uv.u1, uv.v1}, toPixels, color),
    };
    AppendCorners(mesh, corners, SpriteMesh::IsUpright(toPixels));
}

// Splits a span into its two borders and the middle, shrinking the borders if they overlap.
std::array<float, 4> Cuts(float start, float length, float low, float high) {
    const float total = low + high;
    if (total > length && total > 0) {
        low *= length / total;
        high *= length / total;
    }
    return {start, start + low, start + length - high, start + length};
}

} // namespace

bool SpriteMesh::IsUpright(const Affine2D& toPixels) {
    return toPixels.b == 0 && toPixels.c == 0 && toPixels.a > 0 && toPixels.d < 0;
}

void SpriteMesh::AppendFan(Mesh& mesh, std::span<const Vector2> points, Rect area, const UvRect& uv,
                           const Affine2D& toPixels, SDL_Color color) {
    if (points.size() < 3 || area.width <= 0 || area.height <= 0)
        return;
    // A bar's fill is an upright rectangle: drawn as a quad it gets the smooth copy.
    if (points.size() == 4 && points[0].y == points[1].y && points[1].x == points[2].x &&
        points[2].y == points[3].y && points[3].x == points[0].x && points[0].x < points[1].x &&
        points[0].y < points[2].y) {
        const Rect part{points[0].x, points[0].y, points[1].x - points[0].x, points[2].y - points[0].y};
        auto u = [&](float x) { return uv.u0 + (uv.u1 - uv.u0) * (x - area.x) / area.width; };
        auto v = [&](float y) { return uv.v1 + (uv.v0 - uv.v1) * (y - area.y) / area.height; };
        AppendMapped(mesh, part, {u(part.x), v(part.y + part.height), u(part.x + part.width), v(part.y)},
                     toPixels, color);
        return;
    }
    const int first = static_cast<int>(mesh.vertices.size());
    for (Vector2 p : points) {
        const float s = (p.x - area.x) / area.width;
        const float t = (p.y - area.y) / area.height;
        mesh.vertices.push_back(
            Vertex(p, {uv.u0 + (uv.u1 - uv.u0) * s, uv.v1 + (uv.v0 - uv.v1) * t}, toPixels, color));
    }
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        mesh.indices.push_back(first);
        mesh.indices.push_back(first + i);
        mesh.indices.push_back(first + i + 1);
    }
}

void SpriteMesh::AppendQuad(Mesh& mesh, Rect area, const UvRect& uv, const Affine2D& toPixels,
                            SDL_Color color) {
    AppendMapped(mesh, area, uv, toPixels, color);
}

void SpriteMesh::AppendPixelRect(Mesh& mesh, SDL_FRect rect, const UvRect& uv, SDL_Color color) {
    if (rect.w <= 0 || rect.h <= 0)
        return;
    const SDL_Vertex corners[4] = {
        {{rect.x, rect.y + rect.h}, color, {uv.u0, uv.v1}},
        {{rect.x, rect.y}, color, {uv.u0, uv.v0}},
        {{rect.x + rect.w, rect.y}, color, {uv.u1, uv.v0}},
        {{rect.x + rect.w, rect.y + rect.h}, color, {uv.u1, uv.v1}},
    };
    AppendCorners(mesh, corners, true);
}

void SpriteMesh::AppendSliced(Mesh& mesh, Rect area, const UvRect& uv, EdgeSizes border, EdgeSizes uvBorder,
                              const Affine2D& toPixels, SDL_Color color) {
    const auto xs = Cuts(area.x, area.width, border.left, border.right);
    const auto ys = Cuts(area.y, area.height, border.bottom, border.top);
    const std::array<float, 4> us{uv.u0, uv.u0 + uvBorder.left, uv.u1 - uvBorder.right, uv.u1};
    // Rows run upward in the element and downward in the texture.
    const std::array<float, 4> vs{uv.v1, uv.v1 - uvBorder.bottom, uv.v0 + uvBorder.top, uv.v0};
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column)
            AppendMapped(mesh, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                         {us[column], vs[row + 1], us[column + 1], vs[row]}, toPixels, color);
}

void SpriteMesh::AppendTiled(Mesh& mesh, Rect area, const UvRect& uv, Vector2 tile, const Affine2D& toPixels,
                             SDL_Color color) {
    if (!(tile.x > 0 && tile.y > 0) || area.width <= 0 || area.height <= 0)
        return;
    const int columns = static_cast<int>(std::ceil(area.width / tile.x - 1e-4f));
    const int rows = static_cast<int>(std::ceil(area.height / tile.y - 1e-4f));
    if (static_cast<long long>(columns) * rows > MaximumTiles) {
        AppendMapped(mesh, area, uv, toPixels, color);
        return;
    }
    for (int row = 0; row < rows; ++row) {
        const float y = area.y + static_cast<float>(row) * tile.y;
        const float height = std::min(tile.y, area.y + area.height - y);
        for (int column = 0; column < columns; ++column) {
            const float x = area.x + static_cast<float>(column) * tile.x;
            const float width = std::min(tile.x, area.x + area.width - x);
            // A cut tile shows the sprite's left and bottom part.
            const UvRect part{uv.u0, uv.v1 + (uv.v0 - uv.v1) * (height / tile.y),
                              uv.u0 + (uv.u1 - uv.u0) * (width / tile.x), uv.v1};
            AppendMapped(mesh, {x, y, width, height}, part, toPixels, color);
        }
    }
}

} // namespace Engine

/*
 * Builds a disc, slice or ring as a mesh and limits pointer hits to that shape. OnPopulateMesh
 * records the outline points while it adds the vertices, and IsRaycastLocationValid runs a polygon
 * test on those same points, so the hit area matches the drawn segments, not an ideal circle. The
 * outlines are mutable state shared by the two const methods, so the mesh must be current before
 * they are read.
 */
#include "framework/ui/CircleImage.h"

#include "engine/scene/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace KorvoFramework::UI {

void CircleImage::DeclareFields(Engine::FieldList<CircleImage>& fields) {
    BaseImage::DeclareFields(fields);
    fields.Add("fillPercent", &CircleImage::fillPercent);
    fields.Add("fill", &CircleImage::fill);
    fields.Add("thickness", &CircleImage::thickness);
    fields.Add("segements", &CircleImage::segements);
}

void CircleImage::OnPopulateMesh(Engine::UIMesh& mesh) const {
    // The outlines are appended to below, so points from an earlier mesh must go first.
    innerVertices.clear();
    outterVertices.clear();
    const Engine::Rect area = Transform().rect();
    const Engine::Vector2 centre = area.Center();
    const float outerRadius = std::min(area.width, area.height) / 2;
    // A radius of 50 with thickness 5 leaves 45 inside; a thickness of 80 is held at 0 so the ring
    // cannot turn inside out.
    const float innerRadius = std::clamp(outerRadius - thickness, 0.0f, outerRadius);
    // At least one step, as the count is a divisor below.
    const int steps = std::max(segements, 1);
    const float percent = std::clamp(fillPercent, 0.0f, 1.0f);
    // A full turn in 20 steps gives 18 degrees a step, half a turn 9: the step count stays and the
    // steps shrink.
    const double stepAngle = 2 * std::numbers::pi * percent / steps;
    const Engine::Color color = DrawColor();
    auto pointAt = [&](int step, float radius) {
        const double angle = std::numbers::pi / 2 - step * stepAngle; // from twelve o'clock, clockwise
        return centre +
               Engine::Vector2{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))} *
                   radius;
    };
    auto vertex = [&](Engine::Vector2 at) { return mesh.Add(at, UvAt(at), color); };

    if (fill) {
        const int middle = vertex(centre);
        int previous = -1;
        // Both ends are included: 20 steps make 21 rim points and 20 triangles, the first point
        // only setting up `previous`.
        for (int step = 0; step <= steps; ++step) {
            const Engine::Vector2 rim = pointAt(step, outerRadius);
            outterVertices.push_back(rim);
            const int current = vertex(rim);
            if (previous >= 0)
                mesh.AddTriangle(middle, previous, current);
            previous = current;
        }
        return;
    }
    // A full ring's last step meets its first pair; a partial one ends on a pair of its own.
    const int pairs = IsFullTurn() ? steps : steps + 1;
    std::vector<int> outer;
    std::vector<int> inner;
    for (int step = 0; step < pairs; ++step) {
        outterVertices.push_back(pointAt(step, outerRadius));
        innerVertices.push_back(pointAt(step, innerRadius));
        outer.push_back(vertex(outterVertices.back()));
        inner.push_back(vertex(innerVertices.back()));
    }
    // Joins neighbouring pairs; 20 pairs give 19 quads, and a full ring gets its twentieth from
    // the closing quad below.
    for (int step = 0; step + 1 < pairs; ++step)
        mesh.AddQuad(outer[step], outer[step + 1], inner[step + 1], inner[step]);
    if (IsFullTurn())
        mesh.AddQuad(outer[pairs - 1], outer[0], inner[0], inner[pairs - 1]);
}

bool CircleImage::IsRaycastLocationValid(Engine::Vector2 world) const {
    GetMesh(); // the outlines follow the current rectangle and settings
    const Engine::Vector2 local = Transform().InverseTransformPoint(world);
    if (fill) {
        if (IsFullTurn())
            return Contains(local, outterVertices);
        // A slice of the disc: its outline runs through the centre.
        std::vector<Engine::Vector2> slice = outterVertices;
        // Contains joins the last point to the first, so adding the centre at the end supplies
        // both straight edges.
        slice.push_back(Transform().rect().Center());
        return Contains(local, slice);
    }
    if (IsFullTurn())
        return Contains(local, outterVertices) && !Contains(local, innerVertices);
    // A partial ring: along the outer arc and back along the inner one.
    std::vector<Engine::Vector2> band = outterVertices;
    // The inner arc must be reversed; in its own order the outline would cross itself between the
    // arcs.
    band.insert(band.end(), innerVertices.rbegin(), innerVertices.rend());
    return Contains(local, band);
}

bool CircleImage::Contains(Engine::Vector2 point, const std::vector<Engine::Vector2>& outline) {
    // For a square, a point inside crosses one edge, while a point to its left crosses two and
    // counts as outside.
    return RayCrossing(point, outline) % 2 == 1;
}

int CircleImage::RayCrossing(Engine::Vector2 point, const std::vector<Engine::Vector2>& outline) {
    int crossings = 0;
    for (std::size_t i = 0, count = outline.size(); i < count; ++i) {
        const Engine::Vector2 a = outline[i];
        const Engine::Vector2 b = outline[(i + 1) % count];
        // An end level with the point counts as not above it, so a corner shared by a rising pair
        // of edges is counted once. Horizontal edges are skipped too, which keeps the divisor
        // below from being zero.
        if ((a.y > point.y) == (b.y > point.y))
            continue;
        // For an edge from (0, 0) to (10, 10) and a point at height 4, the crossing is at x 4.
        const float crossX = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (point.x < crossX)
            ++crossings;
    }
    return crossings;
}

} // namespace KorvoFramework::UI

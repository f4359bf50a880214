/*
 * Stores what an image shows and works out the polygon left visible by its fill. The setters go
 * through Assign, so a value equal to the old one marks nothing, and a new sprite also asks for a
 * layout. FilledShape handles the plain cases and straight fills as quads; for radial fills it
 * picks a centre, a start angle and a signed sweep, lets RadialFan build the outline in the unit
 * square, then scales that to the rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/scene/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Engine {

namespace {

std::vector<Vector2> Quad(Rect r) {
    return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
}

// Degrees counter-clockwise, in 0..360.
double Wrap(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

Vector2 Direction(double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

// Where a ray from `centre` (inside the unit square) leaves the square.
Vector2 Exit(Vector2 centre, double degrees) {
    // The ray leaves through whichever side it reaches first, so t ends as the smaller of the
    // distances to the vertical and the horizontal side it heads for.
    const Vector2 d = Direction(degrees);
    float t = std::numeric_limits<float>::max();
    // An axis the ray hardly moves along is left out. At 0 degrees d.y is 0, and dividing by it
    // would give an infinity or NaN instead of a distance.
    if (std::fabs(d.x) > 1e-6f)
        t = std::min(t, ((d.x > 0 ? 1.0f : 0.0f) - centre.x) / d.x);
    if (std::fabs(d.y) > 1e-6f)
        t = std::min(t, ((d.y > 0 ? 1.0f : 0.0f) - centre.y) / d.y);
    return centre + d * t;
}

// A radial fill in the unit square: the centre, then the edge from `start` sweeping
// `sweep` degrees (negative: clockwise), through the corners it passes.
std::vector<Vector2> RadialFan(Vector2 centre, double start, double sweep) {
    // A corner inside the sweep, with how many degrees after the start the sweep reaches it.
    struct Passed {
        double along;
        Vector2 point;
    };
    std::vector<Passed> passed;
    for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        const Vector2 offset = corner - centre;
        // A Radial90 centre is itself a corner, and a zero offset has no angle to compare.
        if (offset.Length() < 1e-6f)
            continue;
        const double angle = std::atan2(offset.y, offset.x) * 180.0 / std::numbers::pi;
        const double along = sweep >= 0 ? Wrap(angle - start) : Wrap(start - angle);
        // Corners at either end of the sweep are left out, since Exit adds those points itself.
        // The margin absorbs rounding in the angles.
        if (along > 1e-4 && along < std::fabs(sweep) - 1e-4)
            passed.push_back({along, corner});
    }
    // The corners were visited in a fixed order, but the outline needs them in the order the sweep
    // meets them, in either direction.
    std::sort(passed.begin(), passed.end(),
              [](const Passed& a, const Passed& b) { return a.along < b.along; });
    std::vector<Vector2> fan{centre, Exit(centre, start)};
    for (const Passed& p : passed)
        fan.push_back(p.point);
    fan.push_back(Exit(centre, start + sweep));
    return fan;
}

} // namespace

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    // The sprite's size is what the image asks of a layout.
    if (Assign(m_Sprite, std::move(sprite)))
        LayoutChanged();
}

// Calls for no layout, unlike SetSprite: the size an image asks for does not depend on its type or
// fill.
void Image::SetType(ImageType type) {
    Assign(m_Type, type);
}
void Image::SetFillMethod(FillMethod method) {
    Assign(m_FillMethod, method);
}
void Image::SetFillOrigin(int origin) {
    Assign(m_FillOrigin, origin);
}
void Image::SetFillAmount(float amount) {
    Assign(m_FillAmount, std::clamp(amount, 0.0f, 1.0f));
}
void Image::SetFillClockwise(bool clockwise) {
    Assign(m_FillClockwise, clockwise);
}

void Image::SetNativeSize() {
    if (m_Sprite)
        Transform().SetSize(m_Sprite->NativeSize());
}

std::vector<Vector2> Image::FilledShape() const {
    const Rect r = Transform().rect();
    if (r.width <= 0 || r.height <= 0)
        return {};
    if (m_Type != ImageType::Filled || m_FillAmount >= 1)
        return Quad(r);
    if (m_FillAmount <= 0)
        return {};
    const float f = m_FillAmount;
    const int origin = m_FillOrigin;
    switch (m_FillMethod) {
    case FillMethod::Horizontal:
        // Filling from the right moves the left edge: with x 0, width 100 and amount 0.25 the quad
        // starts at 75 and is 25 wide.
        return Quad({origin == 1 ? r.x + r.width * (1 - f) : r.x, r.y, r.width * f, r.height});
    case FillMethod::Vertical:
        return Quad({r.x, origin == 1 ? r.y + r.height * (1 - f) : r.y, r.width, r.height * f});
    default:
        break;
    }
    // The radial fills, worked out in the unit square and stretched over the rectangle.
    Vector2 centre;
    double span = 0;
    double clockwiseStart = 0;
    double counterStart = 0;
    if (m_FillMethod == FillMethod::Radial90) {
        // Listed clockwise from the bottom left, so each step of the origin turns the start angles
        // below by -90 degrees. The mask keeps the index within the four entries; an origin of 5
        // acts as 1.
        const Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        centre = corners[origin & 3];
        span = 90;
        // Origin 1, the top left, starts clockwise at 0 degrees (right) and ends at -90 (down);
        // counter-clockwise it runs from -90 to 0.
        clockwiseStart = 90 - 90.0 * (origin & 3);
        counterStart = -90.0 * (origin & 3);
    } else if (m_FillMethod == FillMethod::Radial180) {
        const Vector2 edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        centre = edges[origin & 3];
        span = 180;
        clockwiseStart = 180 - 90.0 * (origin & 3);
        counterStart = -90.0 * (origin & 3);
    } else {
        centre = {0.5f, 0.5f};
        span = 360;
        clockwiseStart = counterStart = 270 + 90.0 * (origin & 3);
    }
    // The sign carries the direction. Radial360 from origin 0, clockwise at 0.25, starts at 270
    // and sweeps -90: centre, (0.5, 0), corner (0, 0), (0, 0.5).
    const double sweep = span * f;
    std::vector<Vector2> shape =
        m_FillClockwise ? RadialFan(centre, clockwiseStart, -sweep) : RadialFan(centre, counterStart, sweep);
    // Scaling after the sweep means a Radial90 fill at one half reaches the opposite corner
    // whatever the rectangle's proportions.
    for (Vector2& p : shape)
        p = {r.x + p.x * r.width, r.y + p.y * r.height};
    return shape;
}

} // namespace Engine

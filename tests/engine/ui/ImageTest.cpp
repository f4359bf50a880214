/*
 * Checks the polygon an image produces when partly filled and the size it takes from its sprite.
 * The polygon is measured in two ways: its area against the expected share, and whether it holds a
 * point on the side where the fill starts. Both are needed, as area alone cannot tell a fill from
 * the left from one from the right.
 */
#include "UiScene.h"

#include <memory>
#include <vector>

namespace Engine {
namespace {

class ImageTest : public UiScene {
protected:
    // A filled 200 × 100 image centred on its pivot: its rectangle is (-100, -50)..(100, 50).
    Image* Filled(FillMethod method, int origin, float amount, bool clockwise = true) {
        GameObject* object = MakeElement(canvas->GetGameObject(), "Bar", {}, {200, 100});
        Image* image = object->AddComponent<Image>();
        image->SetType(ImageType::Filled);
        image->SetFillMethod(method);
        image->SetFillOrigin(origin);
        image->SetFillAmount(amount);
        image->SetFillClockwise(clockwise);
        return image;
    }

    Canvas* canvas = MakeCanvas("Canvas");
};

// The area of a polygon, by the shoelace formula.
float Area(const std::vector<Vector2>& points) {
    float twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The modulo joins the last point back to the first. With no points the loop body never
        // runs, so there is no division by zero and the area is 0.
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    // The sum is twice the signed area; dropping the sign makes the result the same for either
    // winding.
    return std::fabs(twice) / 2;
}

TEST_F(ImageTest, FilledShapesCoverTheirShareOfTheRectangleFromTheirOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        float area;
        Vector2 containsPoint; // a point the fill must include (at its origin's side)
    };
    // Areas are the amount times 200 × 100 = 20000, so 0.25 gives 5000. The half radial 90 fill
    // must also cover 10000, so its edge runs to the opposite corner; a true 45 degree edge would
    // leave only 5000 on the filled side. Clockwise from the bottom goes left first, hence the
    // point (-50, -25).
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, 0.25f, true, 5000, {-90, 0}},
        {"horizontal from the right", FillMethod::Horizontal, 1, 0.25f, true, 5000, {90, 0}},
        {"vertical from the bottom", FillMethod::Vertical, 0, 0.5f, true, 10000, {0, -40}},
        {"vertical from the top", FillMethod::Vertical, 1, 0.5f, true, 10000, {0, 40}},
        {"radial 360, a quarter clockwise from the bottom",
         FillMethod::Radial360,
         0,
         0.25f,
         true,
         5000,
         {-50, -25}},
        {"radial 360, a quarter anticlockwise from the bottom",
         FillMethod::Radial360,
         0,
         0.25f,
         false,
         5000,
         {50, -25}},
        {"radial 360, half from the top", FillMethod::Radial360, 2, 0.5f, true, 10000, {50, 0}},
        {"radial 180 from the bottom, all of it", FillMethod::Radial180, 0, 1.0f, true, 20000, {0, 40}},
        {"radial 90 from the bottom-left, half", FillMethod::Radial90, 0, 0.5f, true, 10000, {-90, 40}},
    };
    for (const Case& c : cases) {
        Image* image = Filled(c.method, c.origin, c.amount, c.clockwise);
        const std::vector<Vector2> shape = image->FilledShape();
        EXPECT_NEAR(Area(shape), c.area, 1) << c.name;
        // The fan from the first point covers the polygon: find the point in one of its triangles.
        bool inside = false;
        // Writing i + 1 < size() skips shapes with fewer than three points; size() - 1 would wrap
        // round on an empty one.
        for (std::size_t i = 1; i + 1 < shape.size() && !inside; ++i) {
            const Vector2 a = shape[0], b = shape[i], d = shape[i + 1], p = c.containsPoint;
            // The sign tells on which side of the line from o to u the point v lies.
            const auto cross = [](Vector2 o, Vector2 u, Vector2 v) {
                return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
            };
            const float s1 = cross(a, b, p), s2 = cross(b, d, p), s3 = cross(d, a, p);
            // Inside means on the same side of the three edges. Either sign will do, so winding
            // does not matter, and zero counts a point on an edge as inside.
            inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        }
        EXPECT_TRUE(inside) << c.name;
        Destroy(image->GetGameObject());
    }
}

TEST_F(ImageTest, EmptyAndFullFillsAndTheAmountIsKeptInRange) {
    Image* image = Filled(FillMethod::Radial360, 0, 0);
    // An amount of 0 yields no points rather than a polygon without area.
    EXPECT_TRUE(image->FilledShape().empty());
    // Amounts are clamped to 0..1: 1.5 becomes 1 and fills the whole rectangle, -1 becomes 0.
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->FillAmount(), 1);
    EXPECT_NEAR(Area(image->FilledShape()), 20000, 1e-2f);
    image->SetFillAmount(-1);
    EXPECT_EQ(image->FillAmount(), 0);
}

TEST_F(ImageTest, SetNativeSizeTakesTheSpritesSize) {
    GameObject* object = MakeElement(canvas->GetGameObject(), "Icon", {}, {10, 10});
    Image* image = object->AddComponent<Image>();
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, 128, 64};
    // The size is pixels times 100 / pixelsPerUnit: 128 × 64 at 200 becomes 64 × 32.
    sprite->pixelsPerUnit = 200;
    image->SetSprite(sprite);
    image->SetNativeSize();
    EXPECT_EQ(object->Transform().rect().Size(), Vector2(64, 32));
}

} // namespace
} // namespace Engine

/*
 * Draws images, raw images and a hand-built mesh on the fixture's offscreen canvas and checks
 * single pixels of the result. Each test places an element, sets its properties, runs a frame and
 * then reads pixels; after a later change it runs another frame before reading again. Sample
 * points are canvas units with y upward, so they compare directly with the rectangle given to
 * AddImage or Place.
 */
#include "RenderFixture.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RawImage.h"

namespace Engine {
namespace {

// Written as 0xRRGGBB for MakeSprite and ColorNear. Black is also the background of the target, so
// expecting it at a point means that nothing was drawn there.
constexpr std::uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, Black = 0x000000;

class ImageDrawingTest : public RenderFixture {};

// The lower-left half of its rectangle, textured by position over the whole texture.
class Wedge : public MeshGraphic {
public:
    // Null until a test sets it; the mesh then shows its vertex colour alone.
    std::shared_ptr<const Texture> texture;
    std::shared_ptr<const Texture> mainTexture() const override { return texture; }

protected:
    void OnPopulateMesh(UIMesh& mesh) const override {
        const Rect r = Transform().rect();
        // Texture coordinates are taken relative to r's own corner, so they run from 0 to 1
        // wherever the rectangle starts. v is turned over because image rows run downward: the
        // bottom edge gets v = 1 and the top edge v = 0.
        auto corner = [&](Vector2 at) {
            return mesh.Add(at, {(at.x - r.x) / r.width, 1 - (at.y - r.y) / r.height}, DrawColor());
        };
        // C++ leaves the order of these three calls open, so the vertices may enter the mesh in
        // any order; each returned value still reaches its own place in the triangle.
        mesh.AddTriangle(corner(r.Min()), corner({r.x + r.width, r.y}), corner({r.x, r.y + r.height}));
    }
};

TEST_F(ImageDrawingTest, ASpriteShowsItsColourInItsRectangleAndNowhereElse) {
    AddImage("Red", {100, 200, 50, 40}, SolidSprite("red", Red));
    loop.RunFrame();
    // The rectangle spans x 100..150 and y 200..240. The second and third points lie just inside
    // opposite corners, and the four black ones lie 5 units beyond each side.
    EXPECT_TRUE(ColorNear(PixelAt(125, 220), Red));
    EXPECT_TRUE(ColorNear(PixelAt(101, 201), Red));
    EXPECT_TRUE(ColorNear(PixelAt(148, 238), Red));
    EXPECT_TRUE(ColorNear(PixelAt(95, 220), Black));
    EXPECT_TRUE(ColorNear(PixelAt(155, 220), Black));
    EXPECT_TRUE(ColorNear(PixelAt(125, 245), Black));
    EXPECT_TRUE(ColorNear(PixelAt(125, 195), Black));
}

TEST_F(ImageDrawingTest, TintAndAlphaMultiplyTheSpriteOverWhatIsBelow) {
    AddImage("Green", {0, 0, 200, 200}, SolidSprite("green", Green));
    // Added after the green image and so drawn over it; the blend expected below depends on this
    // order.
    Image* white = AddImage("White", {0, 0, 100, 100}, SolidSprite("white", 0xFFFFFF));
    // White times this tint is (0, 0, 255). At alpha 0.5 over (0, 255, 0) that gives about (0,
    // 127.5, 127.5), and the default tolerance takes up the rounding.
    white->SetColor({0, 0, 1, 0.5f});
    Image* plain = AddImage("Plain", {100, 100, 100, 100}, nullptr);
    plain->SetColor({1, 0, 0, 1});
    loop.RunFrame();
    // Half blue over green.
    EXPECT_TRUE(ColorNear(PixelAt(50, 50), 0x008080));
    EXPECT_TRUE(ColorNear(PixelAt(150, 50), Green));
    // No sprite: the colour alone.
    EXPECT_TRUE(ColorNear(PixelAt(150, 150), Red));
}

TEST_F(ImageDrawingTest, RotationAndScaleTurnAndGrowTheSpriteAroundItsPivot) {
    // Left half red, right half blue.
    auto halves = MakeSprite("halves", 16, 16, [](int x, int) { return x < 8 ? Red : Blue; });
    Image* image = AddImage("Turned", {300, 500, 100, 100}, halves);
    RectTransform& t = image->Transform();
    t.SetPivot({0.5f, 0.5f});
    // AddImage put the pivot at the bottom-left corner. With the pivot in the middle, the position
    // has to become the centre, 300 + 50 and 500 + 50, or the rectangle would shift.
    t.SetAnchoredPosition({350, 550});
    t.SetLocalRotation(90); // counter-clockwise: the left half goes to the bottom
    loop.RunFrame();
    EXPECT_TRUE(ColorNear(PixelAt(350, 520), Red, 12));
    EXPECT_TRUE(ColorNear(PixelAt(350, 580), Blue, 12));

    t.SetLocalRotation(0);
    // Twice the size around (350, 550) covers x 250..450 and y 450..650, so 260 and 440 are inside
    // while x = 245 and y = 655 are just outside.
    t.SetLocalScale({2, 2});
    loop.RunFrame();
    EXPECT_TRUE(ColorNear(PixelAt(260, 550), Red));
    EXPECT_TRUE(ColorNear(PixelAt(440, 550), Blue));
    EXPECT_TRUE(ColorNear(PixelAt(245, 550), Black));
    EXPECT_TRUE(ColorNear(PixelAt(350, 655), Black));
}

TEST_F(ImageDrawingTest, AFillAmountShowsOnlyItsPartOfTheSprite) {
    struct Case {
        const char* name;
        FillMethod method;
        // Its meaning depends on the method: 0 is the left, the bottom or six o'clock, and 1 is
        // the right or the top.
        int origin;
        float amount;
        Vector2 filled; // a point that shows the sprite, in fractions of the rectangle
        Vector2 empty;  // a point that shows the background
        Vector2 empty2;
    };
    const Case cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         0,
         0.5f,
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0.55f, 0.1f}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         1,
         0.5f,
         {0.75f, 0.5f},
         {0.25f, 0.5f},
         {0.45f, 0.9f}},
        {"vertical from the bottom", FillMethod::Vertical, 0, 0.3f, {0.5f, 0.2f}, {0.5f, 0.4f}, {0.1f, 0.9f}},
        {"vertical from the top", FillMethod::Vertical, 1, 0.3f, {0.5f, 0.8f}, {0.5f, 0.6f}, {0.9f, 0.1f}},
        // From six o'clock, clockwise: a quarter covers the bottom-left quadrant.
        {"radial quarter", FillMethod::Radial360, 0, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}},
        {"radial three quarters",
         FillMethod::Radial360,
         0,
         0.75f,
         {0.75f, 0.75f},
         {0.75f, 0.25f},
         {0.9f, 0.05f}},
    };
    const Rect rect{200, 300, 200, 100};
    Image* image = AddImage("Bar", rect, SolidSprite("red", Red));
    image->SetType(ImageType::Filled);
    // One image serves all cases, so each must set method, origin and amount; otherwise a value
    // from the case before would carry over.
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        loop.RunFrame();
        // Turns fractions into canvas units: {0.25, 0.5} becomes (200 + 200 × 0.25, 300 + 100 ×
        // 0.5) = (250, 350).
        auto at = [&](Vector2 f) { return PixelAt(rect.x + rect.width * f.x, rect.y + rect.height * f.y); };
        EXPECT_TRUE(ColorNear(at(c.filled), Red)) << c.name;
        EXPECT_TRUE(ColorNear(at(c.empty), Black)) << c.name;
        EXPECT_TRUE(ColorNear(at(c.empty2), Black)) << c.name;
    }
    // Method and origin are still those of the last radial case; the point read is the centre of
    // the rectangle.
    image->SetFillAmount(0);
    loop.RunFrame();
    EXPECT_TRUE(ColorNear(PixelAt(300, 350), Black)) << "an empty fill draws nothing";
}

TEST_F(ImageDrawingTest, ASlicedSpriteKeepsItsBorderUnstretched) {
    // A 16-pixel sprite: a 4-pixel blue frame around red.
    auto framed = MakeSprite("framed", 16, 16,
                             [](int x, int y) { return x < 4 || y < 4 || x >= 12 || y >= 12 ? Blue : Red; });
    // MakeSprite returns a sprite that is const, so the border is set on a copy, which keeps the
    // same texture.
    auto sliced = std::make_shared<Sprite>(*framed);
    sliced->border = {4, 4, 4, 4};
    sliced->pixelsPerUnit = 100;
    Image* image = AddImage("Panel", {100, 100, 400, 200}, sliced);
    image->SetType(ImageType::Sliced);
    loop.RunFrame();
    // The frame stays 4 units wide however large the panel.
    EXPECT_TRUE(ColorNear(PixelAt(101.5f, 200), Blue, 40));
    // If the frame stretched with the sprite, it would be 4/16 of 400 = 100 units wide at the
    // sides and 50 high at the top. Red only 10 units in from the left and from the top rules that
    // out.
    EXPECT_TRUE(ColorNear(PixelAt(110, 200), Red));
    EXPECT_TRUE(ColorNear(PixelAt(300, 298), Blue, 40));
    EXPECT_TRUE(ColorNear(PixelAt(300, 290), Red));
}

TEST_F(ImageDrawingTest, ARawImageShowsThePartOfItsTextureThatItsUvRectPicks) {
    // Row 0 is the top of the image: red is the top-left quarter, green the bottom-left one, and
    // the whole right half is blue.
    auto halves =
        MakeSprite("quarters", 16, 16, [](int x, int y) { return x < 8 ? (y < 8 ? Red : Green) : Blue; });
    RawImage* raw = Place("Raw", {0, 0, 100, 100})->AddComponent<RawImage>();
    raw->SetTexture(halves->texture);
    // The bottom-left quarter of the texture: image rows run downward, so that is green.
    raw->SetUvRect({0, 0, 0.5f, 0.5f});
    loop.RunFrame();
    EXPECT_TRUE(ColorNear(PixelAt(50, 50), Green));
    // From the middle to the right edge at full height, which is blue throughout.
    raw->SetUvRect({0.5f, 0, 0.5f, 1});
    loop.RunFrame();
    EXPECT_TRUE(ColorNear(PixelAt(50, 50), Blue));
}

TEST_F(ImageDrawingTest, AGraphicsOwnMeshIsDrawnWithItsTextureOrItsColour) {
    Wedge* wedge = Place("Wedge", {100, 100, 200, 200})->AddComponent<Wedge>();
    wedge->SetColor({1, 0, 0, 1});
    loop.RunFrame();
    EXPECT_TRUE(ColorNear(PixelAt(140, 140), Red)) << "no texture: the vertex colour";
    // The slanted edge runs from (300, 100) to (100, 300), where x + y = 400. The point (140, 140)
    // sums to 280 and is inside; (260, 260) sums to 520 and is outside.
    EXPECT_TRUE(ColorNear(PixelAt(260, 260), Black)) << "the other half of the rectangle stays empty";

    wedge->texture = MakeSprite("halves", 16, 16, [](int x, int) { return x < 8 ? Green : Blue; })->texture;
    // The vertex colour tints the texture, so the red set earlier has to go or it would darken
    // both green and blue.
    wedge->SetColor(Color::White());
    loop.RunFrame();
    EXPECT_TRUE(ColorNear(PixelAt(120, 120), Green));
    // u is (240 - 100) / 200 = 0.7, in the blue half. The point lies low because the wedge narrows
    // upward: at y = 110 it still reaches x = 290.
    EXPECT_TRUE(ColorNear(PixelAt(240, 110), Blue));
    EXPECT_TRUE(ColorNear(PixelAt(260, 260), Black));
}

} // namespace
} // namespace Engine

/*
 * Tests the circle image's geometry, texture coordinates, hit area and choice of sprite on a
 * circle of radius 50. MakeCircle builds the image under a canvas, the tests change its public
 * `fill` and `fillPercent`, and then they read back the mesh or ask for hits. Most expected
 * numbers follow from 20 segments and a ring thickness of 5, so a change to either default breaks
 * the tables here.
 */
#include "framework/ui/CircleImage.h"

#include "tests/framework/support/UiFixture.h"

#include <cmath>
#include <memory>

namespace KorvoFramework::UI {
namespace {

class CircleImageTest : public Testing::UiFixture {
protected:
    // A 100 × 100 circle centred on the screen.
    CircleImage* MakeCircle() {
        Engine::GameObject* object =
            Engine::GameObject::Create("Avatar", &MakeCanvas("Canvas")->GetGameObject());
        object->Transform().SetSizeDelta({100, 100});
        return object->AddComponent<CircleImage>();
    }
    // A world point at `offset` canvas units from the circle's centre.
    static Engine::Vector2 At(const CircleImage& circle, Engine::Vector2 offset) {
        // Offsets go through the circle's own transform, so the cases can stay in canvas units
        // whatever scale the canvas applies.
        return circle.Transform().TransformPoint(offset);
    }
    static float Distance(Engine::Vector2 a, Engine::Vector2 b) { return (a - b).Length(); }
};

TEST_F(CircleImageTest, MeshesOfDiscsAndRings) {
    struct Case {
        const char* name;
        bool fill;
        float fillPercent;
        std::size_t vertices;
        std::size_t triangles;
        std::size_t outer;
        std::size_t inner;
    };
    // With 20 segments a disc has 21 rim points and a centre, 22 vertices, and one triangle per
    // segment. A ring has two triangles per segment, 40 in all. A full ring shares its first pair
    // with its last segment, giving 20 pairs or 40 vertices, while a partial ring needs a 21st
    // pair to end on, giving 42.
    const Case cases[] = {
        {"full disc: centre and segements + 1 rim vertices", true, 1, 22, 20, 21, 0},
        {"half disc: as many, over half the turn", true, 0.5f, 22, 20, 21, 0},
        {"full ring: the last pair joins the first", false, 1, 40, 40, 20, 20},
        {"quarter ring: a pair of its own at the end", false, 0.25f, 42, 40, 21, 21},
    };
    CircleImage* circle = MakeCircle();
    for (const Case& c : cases) {
        circle->fill = c.fill;
        circle->fillPercent = c.fillPercent;
        // The mesh is asked for before the vertex lists are read, so that the lists belong to this
        // case's fields and not to the case before.
        Engine::UIMesh mesh = circle->GetMesh();
        EXPECT_EQ(mesh.vertices.size(), c.vertices) << c.name;
        EXPECT_EQ(mesh.indices.size(), c.triangles * 3) << c.name;
        EXPECT_EQ(circle->OutterVertices().size(), c.outer) << c.name;
        EXPECT_EQ(circle->InnerVertices().size(), c.inner) << c.name;
        for (Engine::Vector2 point : circle->OutterVertices())
            EXPECT_NEAR(point.Length(), 50, 1e-3) << c.name;
        for (Engine::Vector2 point : circle->InnerVertices())
            EXPECT_NEAR(point.Length(), 45, 1e-3) << c.name << ": thickness 5 inside";
    }
    // The loop leaves the circle as a quarter ring, so the half disc is set up again and its mesh
    // rebuilt before its last rim point is read.
    circle->fill = true;
    circle->fillPercent = 0.5f;
    circle->GetMesh();
    const Engine::Vector2 last = circle->OutterVertices().back();
    EXPECT_NEAR(last.x, 0, 1e-3) << "half a turn from twelve o'clock ends at six";
    EXPECT_NEAR(last.y, -50, 1e-3);
}

TEST_F(CircleImageTest, TextureCoordinatesFollowThePositionInsideTheSpritesPartOfItsTexture) {
    CircleImage* circle = MakeCircle();
    auto texture = std::make_shared<Engine::Texture>();
    texture->size = {200, 100};
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->texture = texture;
    // The sprite covers x from 100 to 200 of a texture 200 wide, so its centre has u = 150 / 200 =
    // 0.75 and v = 50 / 100 = 0.5.
    sprite->rect = {100, 0, 100, 100}; // the right half
    circle->SetSprite(sprite);
    Engine::UIMesh mesh = circle->GetMesh();
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.x, 0.75f) << "the centre";
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.y, 0.5f);
    // Vertex 0 is the centre and vertex 1 the first rim point, at twelve o'clock. It keeps the
    // centre's u, and its v of 0 shows that v counts down from the top.
    EXPECT_NEAR(mesh.vertices[1].uv.x, 0.75f, 1e-5) << "twelve o'clock: the top row of the sprite";
    EXPECT_NEAR(mesh.vertices[1].uv.y, 0.0f, 1e-5);
}

TEST_F(CircleImageTest, OnlyTheDrawnShapeTakesHits) {
    struct Case {
        const char* name;
        bool fill;
        float fillPercent;
        Engine::Vector2 offset;
        bool hit;
    };
    // The offsets are judged by their distance from the centre. (45, 45) is about 63.6 away,
    // outside radius 50 though inside the square. (33, 33) is about 46.7 away, in the band between
    // 45 and 50, and (25, 25) is about 35.4 away, short of the band. The half disc covers the
    // right side because the fill runs clockwise from twelve o'clock.
    const Case cases[] = {
        {"disc centre", true, 1, {0, 0}, true},
        {"disc edge", true, 1, {0, 48}, true},
        {"rectangle corner outside the disc", true, 1, {45, 45}, false},
        {"ring band", false, 1, {0, 47}, true},
        {"ring hole", false, 1, {0, 0}, false},
        {"right half of a half disc", true, 0.5f, {20, 0}, true},
        {"left half of a half disc", true, 0.5f, {-20, 0}, false},
        {"band of a quarter ring", false, 0.25f, {33, 33}, true},
        {"chord of a quarter ring", false, 0.25f, {25, 25}, false},
    };
    CircleImage* circle = MakeCircle();
    for (const Case& c : cases) {
        circle->fill = c.fill;
        circle->fillPercent = c.fillPercent;
        // No mesh is asked for between setting the fields and this call, so the hit test has to
        // follow the current fields by itself.
        EXPECT_EQ(circle->HitTest(At(*circle, c.offset)), c.hit) << c.name;
    }
    // The last case left a quarter ring with an empty centre, which a ray there would miss. As a
    // full disc the circle must be found through the event system too, not just by calling HitTest
    // directly.
    circle->fill = true;
    circle->fillPercent = 1;
    EXPECT_EQ(events.Raycast(CentreOf(circle->GetGameObject())), &circle->GetGameObject());
}

TEST_F(CircleImageTest, RayCrossingsCountTheEdgesToTheRight) {
    const std::vector<Engine::Vector2> square{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    // A ray to the right from (5, 5) crosses just the edge at x = 10, from (-5, 5) also the one at
    // x = 0, and from (15, 5) neither. An odd count means inside.
    EXPECT_EQ(CircleImage::RayCrossing({5, 5}, square), 1);
    EXPECT_EQ(CircleImage::RayCrossing({-5, 5}, square), 2);
    EXPECT_EQ(CircleImage::RayCrossing({15, 5}, square), 0);
    EXPECT_TRUE(CircleImage::Contains({5, 5}, square));
    EXPECT_FALSE(CircleImage::Contains({-5, 5}, square));
}

TEST_F(CircleImageTest, TheDrawnSpriteIsTheOverrideWhileOneIsSet) {
    CircleImage* circle = MakeCircle();
    auto own = std::make_shared<Engine::Sprite>();
    own->rect = {0, 0, 64, 32};
    auto other = std::make_shared<Engine::Sprite>();
    other->rect = {0, 0, 16, 16};
    other->pixelsPerUnit = 200;
    circle->SetSprite(own);
    EXPECT_EQ(circle->overrideSprite(), own);
    EXPECT_FLOAT_EQ(circle->preferredWidth(), 64);
    circle->SetOverrideSprite(other);
    EXPECT_EQ(circle->sprite(), own);
    EXPECT_EQ(circle->overrideSprite(), other);
    // The override is 16 high and pixelsPerUnit() is 2 for it, so it prefers 16 / 2 = 8. Both
    // values come from the override while sprite() still gives the image's own.
    EXPECT_FLOAT_EQ(circle->preferredHeight(), 8);
    EXPECT_FLOAT_EQ(circle->pixelsPerUnit(), 2);
    circle->SetOverrideSprite(nullptr);
    EXPECT_EQ(circle->overrideSprite(), own);
}

} // namespace
} // namespace KorvoFramework::UI

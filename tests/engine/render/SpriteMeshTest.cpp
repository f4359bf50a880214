#include "engine/render/SpriteMesh.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Engine {
namespace {

constexpr SDL_Color White{255, 255, 255, 255};
// Canvas units to target pixels on a 100-pixel-high target: y turns downward.
constexpr Affine2D FlipY{1, 0, 0, -1, 0, 100};

struct Corner {
    float x, y, u, v;
};

void ExpectVertex(const SDL_Vertex& vertex, Corner expected, const char* what) {
    EXPECT_NEAR(vertex.position.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(vertex.position.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(vertex.tex_coord.x, expected.u, 1e-4f) << what;
    EXPECT_NEAR(vertex.tex_coord.y, expected.v, 1e-4f) << what;
}

// The bounding boxes, in target pixels, of each quad (two triangles) of a mesh.
std::vector<Rect> QuadBounds(const Mesh& mesh) {
    std::vector<Rect> quads;
    for (std::size_t first = 0; first + 6 <= mesh.indices.size(); first += 6) {
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (std::size_t i = first; i < first + 6; ++i) {
            const SDL_FPoint p = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])].position;
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        quads.push_back({left, top, right - left, bottom - top});
    }
    return quads;
}

TEST(SpriteMeshTest, AQuadKeepsTheSpriteUprightOnATargetWhoseYRunsDown) {
    Mesh mesh;
    SpriteMesh::AppendQuad(mesh, {10, 20, 30, 40}, {0.25f, 0.5f, 0.75f, 1}, FlipY, White);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    ASSERT_EQ(mesh.indices.size(), 6u);
    // The element's bottom edge (y = 20) lands low on the target (y = 80) with the sprite's bottom.
    ExpectVertex(mesh.vertices[0], {10, 80, 0.25f, 1}, "bottom-left");
    ExpectVertex(mesh.vertices[1], {10, 40, 0.25f, 0.5f}, "top-left");
    ExpectVertex(mesh.vertices[2], {40, 40, 0.75f, 0.5f}, "top-right");
    ExpectVertex(mesh.vertices[3], {40, 80, 0.75f, 1}, "bottom-right");
}

TEST(SpriteMeshTest, AFanTakesEachPointsTextureFromItsPlaceInTheArea) {
    // Three quarters of a 40 × 40 area, as a radial fill gives it: a fan from the centre.
    const std::vector<Vector2> shape{{20, 20}, {20, 0}, {0, 0}, {0, 40}, {40, 40}, {40, 20}};
    Mesh mesh;
    SpriteMesh::AppendFan(mesh, shape, {0, 0, 40, 40}, {}, Affine2D{}, White);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    EXPECT_EQ(mesh.indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}));
    ExpectVertex(mesh.vertices[0], {20, 20, 0.5f, 0.5f}, "centre");
    ExpectVertex(mesh.vertices[4], {40, 40, 1, 0}, "top right");

    Mesh degenerate;
    SpriteMesh::AppendFan(degenerate, std::vector<Vector2>{{0, 0}, {1, 1}}, {0, 0, 40, 40}, {}, Affine2D{},
                          White);
    EXPECT_TRUE(degenerate.Empty());
}

// SDL's software renderer copies two triangles that share an upright rectangle's top-left to
// bottom-right diagonal as one texture copy read off those two corners: right for an upright
// sprite (and smoothly scaled), wrong for a quarter-turned one, which must stay triangles.
TEST(SpriteMeshTest, OnlyUprightQuadsShareTheDiagonalThatSdlCopiesAsARectangle) {
    struct Case {
        const char* name;
        Affine2D toPixels;
        bool copied;
    };
    const Case cases[] = {
        {"upright", FlipY, true},
        {"quarter turn", Affine2D{0, -1, -1, 0, 50, 50}, false},
        {"half turn", Affine2D{-1, 0, 0, 1, 50, 50}, false},
        {"mirrored", Affine2D{-1, 0, 0, -1, 50, 100}, false},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        SpriteMesh::AppendQuad(mesh, {0, 0, 10, 10}, {}, c.toPixels, White);
        ASSERT_EQ(mesh.indices.size(), 6u) << c.name;
        // The diagonal is the pair of corners both triangles use.
        std::vector<int> shared;
        for (int i = 0; i < 3; ++i)
            for (int j = 3; j < 6; ++j)
                if (mesh.indices[static_cast<std::size_t>(i)] == mesh.indices[static_cast<std::size_t>(j)])
                    shared.push_back(mesh.indices[static_cast<std::size_t>(i)]);
        ASSERT_EQ(shared.size(), 2u) << c.name;
        const SDL_FPoint a = mesh.vertices[static_cast<std::size_t>(shared[0])].position;
        const SDL_FPoint b = mesh.vertices[static_cast<std::size_t>(shared[1])].position;
        const bool topLeftToBottomRight = (a.x < b.x && a.y < b.y) || (b.x < a.x && b.y < a.y);
        EXPECT_EQ(topLeftToBottomRight, c.copied) << c.name;
    }
}

TEST(SpriteMeshTest, SlicedCornersKeepTheirSizeAndShrinkTogetherWhenTheAreaIsSmall) {
    struct Case {
        const char* name;
        Rect area;
        std::vector<float> columnEdges;
        std::size_t quads;
    };
    const Case cases[] = {
        {"wide", {0, 0, 100, 50}, {0, 10, 80, 100}, 9},
        // The borders (10 + 20) do not fit in 15: both shrink to half and the middle column
        // has no width left.
        {"narrow", {0, 0, 15, 50}, {0, 5, 15}, 6},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        SpriteMesh::AppendSliced(mesh, c.area, {}, {10, 5, 20, 5}, {0.1f, 0.1f, 0.2f, 0.1f}, Affine2D{},
                                 White);
        std::vector<float> edges;
        for (const SDL_Vertex& vertex : mesh.vertices)
            edges.push_back(vertex.position.x);
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        EXPECT_EQ(edges, c.columnEdges) << c.name;
        EXPECT_EQ(QuadBounds(mesh).size(), c.quads) << c.name;
    }

    // Texture coordinates: the bottom-left piece shows exactly the sprite's corner.
    Mesh mesh;
    SpriteMesh::AppendSliced(mesh, {0, 0, 100, 50}, {}, {10, 5, 20, 5}, {0.1f, 0.1f, 0.2f, 0.1f}, Affine2D{},
                             White);
    ExpectVertex(mesh.vertices[0], {0, 0, 0, 1}, "outer corner");
    ExpectVertex(mesh.vertices[2], {10, 5, 0.1f, 0.9f}, "inner corner");
}

TEST(SpriteMeshTest, TilesRepeatFromTheBottomLeftAndTheLastOnesAreCut) {
    Mesh mesh;
    SpriteMesh::AppendTiled(mesh, {0, 0, 25, 10}, {}, {10, 10}, Affine2D{}, White);
    const std::vector<Rect> tiles = QuadBounds(mesh);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[2], (Rect{20, 0, 5, 10}));
    // The cut tile shows the left half of the sprite.
    const SDL_Vertex& topRight = mesh.vertices[10];
    EXPECT_NEAR(topRight.tex_coord.x, 0.5f, 1e-4f);

    Mesh nothing;
    SpriteMesh::AppendTiled(nothing, {0, 0, 25, 10}, {}, {0, 10}, Affine2D{}, White);
    EXPECT_TRUE(nothing.Empty());
}

} // namespace
} // namespace Engine

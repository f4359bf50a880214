#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace Engine {

// Triangles of a graphic in its object's own space (the pivot is the origin, y upward), with
// texture coordinates in 0..1 of the texture (from its top-left corner, as image files count).
struct UIMesh {
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Color color;
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    int Add(Vector2 position, Vector2 uv, Color color) {
        vertices.push_back({position, uv, color});
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // a-b-c-d around the quad.
    void AddQuad(int a, int b, int c, int d) {
        AddTriangle(a, b, c);
        AddTriangle(c, d, a);
    }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

} // namespace Engine

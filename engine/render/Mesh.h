#pragma once

#include <SDL_render.h>

#include <vector>

namespace Engine {

// Triangles for SDL_RenderGeometry, in target pixels (y downward) with texture coordinates.
struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
};

} // namespace Engine

#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIMesh.h"

#include <memory>

namespace Engine {

// A graphic that makes its own triangles (round avatars and other shapes the image types do
// not cover). The renderer draws the mesh with the texture, or plain colour without one.
class MeshGraphic : public Graphic {
public:
    // The mesh for the current rectangle and colour.
    UIMesh GetMesh() const {
        UIMesh mesh;
        OnPopulateMesh(mesh);
        return mesh;
    }
    virtual std::shared_ptr<const Texture> mainTexture() const = 0;

protected:
    virtual void OnPopulateMesh(UIMesh& mesh) const = 0;
};

} // namespace Engine

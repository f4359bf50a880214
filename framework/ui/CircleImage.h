#pragma once

#include "framework/ui/BaseImage.h"

#include <vector>

namespace KorvoFramework::UI {

// A round image (avatars): a filled disc or a ring of `thickness`, over `fillPercent` of the
// turn from twelve o'clock clockwise, in `segements` steps, inscribed in the rectangle. Only
// the drawn shape takes pointer hits.
class CircleImage : public BaseImage {
public:
    float fillPercent = 1;
    bool fill = true;
    float thickness = 5;
    int segements = 20;

    // The outer and inner outline of the last mesh made (the inner one is empty for a disc).
    const std::vector<Engine::Vector2>& OutterVertices() const { return outterVertices; }
    const std::vector<Engine::Vector2>& InnerVertices() const { return innerVertices; }

    bool IsRaycastLocationValid(Engine::Vector2 world) const override;

    // Whether `point` lies inside the closed polygon `outline` (an odd number of crossings).
    static bool Contains(Engine::Vector2 point, const std::vector<Engine::Vector2>& outline);
    // How many edges of `outline` a ray from `point` toward +x crosses.
    static int RayCrossing(Engine::Vector2 point, const std::vector<Engine::Vector2>& outline);

    static void DeclareFields(Engine::FieldList<CircleImage>& fields);

protected:
    void OnPopulateMesh(Engine::UIMesh& mesh) const override;

private:
    bool IsFullTurn() const { return fillPercent >= 1; }

    mutable std::vector<Engine::Vector2> innerVertices;
    mutable std::vector<Engine::Vector2> outterVertices;
};

} // namespace KorvoFramework::UI

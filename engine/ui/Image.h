#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
inline std::span<const std::string_view> FieldEnumNames(ImageType) {
    static constexpr std::string_view names[] = {"Simple", "Sliced", "Tiled", "Filled"};
    return names;
}

// How a filled image grows with its fill amount. The origin picks where it starts:
// Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 a corner, 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right; Radial180 an edge's middle, 0 bottom, 1 left,
// 2 top, 3 right; Radial360 the centre, starting toward 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
inline std::span<const std::string_view> FieldEnumNames(FillMethod) {
    static constexpr std::string_view names[] = {"Horizontal", "Vertical", "Radial90", "Radial180",
                                                 "Radial360"};
    return names;
}

// A sprite stretched over the rectangle (Simple), nine-sliced by the sprite's border
// (Sliced), repeated (Tiled), or cut by a fill amount (Filled).
class Image : public Graphic {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    ImageType Type() const { return m_Type; }
    void SetType(ImageType type);
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method);
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    float FillAmount() const { return m_FillAmount; }
    // Kept within 0..1.
    void SetFillAmount(float amount);
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool PreserveAspect() const { return m_PreserveAspect; }

    // Sizes the rectangle to the sprite's own size; without a sprite nothing changes.
    void SetNativeSize();

    // What shows of the rectangle, as a polygon in the object's own space (empty when
    // nothing does). Every point sees the first one in a straight line inside the polygon,
    // so a fan of triangles from the first point fills it. Texture coordinates follow from
    // each point's place in the rectangle.
    std::vector<Vector2> FilledShape() const;

    template <class T> static void DeclareFields(FieldList<T>& fields) {
        Graphic::DeclareFields(fields);
        fields.Add("sprite", &Image::m_Sprite);
        fields.Add("imageType", &Image::m_Type); // "type" names the component in a prefab
        fields.Add("fillMethod", &Image::m_FillMethod);
        fields.Add("fillOrigin", &Image::m_FillOrigin);
        fields.Add("fillAmount", &Image::m_FillAmount);
        fields.Add("fillClockwise", &Image::m_FillClockwise);
        fields.Add("preserveAspect", &Image::m_PreserveAspect);
    }

private:
    std::shared_ptr<const Sprite> m_Sprite;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    int m_FillOrigin = 0;
    float m_FillAmount = 1;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};

} // namespace Engine

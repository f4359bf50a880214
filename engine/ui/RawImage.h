#pragma once

#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/Texture.h"

#include <memory>
#include <string_view>

namespace Engine {

// A whole texture (or the part `uvRect` picks, in 0..1 of its size) drawn with a material
// of its own, whose float properties effects drive from code or animations.
class RawImage : public Graphic {
public:
    const std::shared_ptr<const Texture>& GetTexture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<const Texture> texture);
    Rect UvRect() const { return m_UvRect; }
    void SetUvRect(Rect uv);

    const Material& GetMaterial() const { return m_Material; }
    void SetMaterial(Material material);
    float GetMaterialFloat(std::string_view name) const { return m_Material.GetFloat(name); }
    void SetMaterialFloat(std::string_view name, float value);

    template <class T> static void DeclareFields(FieldList<T>& fields) {
        Graphic::DeclareFields(fields);
        fields.Add("texture", &RawImage::m_Texture);
        fields.Add("uvRect", &RawImage::m_UvRect);
        fields.Add("material", &RawImage::m_Material);
    }

private:
    std::shared_ptr<const Texture> m_Texture;
    Rect m_UvRect{0, 0, 1, 1};
    Material m_Material;
};

} // namespace Engine

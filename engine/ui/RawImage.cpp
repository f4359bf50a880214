/*
 * Passes whole-value changes through Assign, while a material float is compared first and changed
 * in place, so setting the value it already has does not call Changed.
 */
#include "engine/ui/RawImage.h"

namespace Engine {

void RawImage::SetTexture(std::shared_ptr<const Texture> texture) {
    Assign(m_Texture, std::move(texture));
}
void RawImage::SetUvRect(Rect uv) {
    Assign(m_UvRect, uv);
}
void RawImage::SetMaterial(Material material) {
    Assign(m_Material, std::move(material));
}

void RawImage::SetMaterialFloat(std::string_view name, float value) {
    if (m_Material.HasFloat(name) && m_Material.GetFloat(name) == value)
        return;
    m_Material.SetFloat(name, value);
    Changed();
}

} // namespace Engine

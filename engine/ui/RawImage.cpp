#include "engine/ui/RawImage.h"

namespace Engine {

void RawImage::SetTexture(std::shared_ptr<const Texture> texture) {
    m_Texture = std::move(texture);
    Changed();
}

void RawImage::SetUvRect(Rect uv) {
    m_UvRect = uv;
    Changed();
}

void RawImage::SetMaterial(Material material) {
    m_Material = std::move(material);
    Changed();
}

void RawImage::SetMaterialFloat(std::string_view name, float value) {
    if (m_Material.HasFloat(name) && m_Material.GetFloat(name) == value)
        return;
    m_Material.SetFloat(name, value);
    Changed();
}

} // namespace Engine
